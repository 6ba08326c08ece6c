/*
 * Opens the title at three window shapes, walks it from the main menu through the loadout to the
 * mode screen, and compares the screen rectangle of each named item with the window. Each panel is
 * checked only after some game time has passed since the press that opens it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/title/title_fixture.h"

namespace corvel::TitleScreen {
namespace {

using test::TitleWorld;

// Phones are longer than 16:9 and tablets squarer; the loadout and mode screens keep every pane
// and button on screen on both, not only on the shape they were laid out on.
TEST(TitleLayout, TheLoadoutAndModeScreensStayOnScreensOfEveryShape) {
  struct Shape {
    int width, height;
  };
  const std::vector<std::string> loadout = {
      "Canvas/LoadoutPanel/Title",       "Canvas/LoadoutPanel/HeroBox",
      "Canvas/LoadoutPanel/GunBox",      "Canvas/LoadoutPanel/BackButton",
      "Canvas/LoadoutPanel/RunesButton", "Canvas/LoadoutPanel/PlayButton"};
  const std::vector<std::string> mode = {
      "Canvas/ModeSelectPanel/Title", "Canvas/ModeSelectPanel/MapBox",
      "Canvas/ModeSelectPanel/Difficulty", "Canvas/ModeSelectPanel/BackButton",
      "Canvas/ModeSelectPanel/StartButton"};
  for (const Shape shape : {Shape{1280, 720}, Shape{2340, 1080}, Shape{1024, 768}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    // A new title for each shape, so each walk begins at the main menu with that window size.
    TitleWorld title({.width = shape.width, .height = shape.height});
    title.OpenMainMenu();
    // A missing item ends only this call, since a fatal assertion returns from the lambda alone;
    // the walk then goes on to the next screen.
    auto expectOnScreen = [&](const std::vector<std::string>& items) {
      for (const std::string& item : items) {
        SCOPED_TRACE(item);
        engine::GameObject* go = title.Find(item);
        ASSERT_NE(go, nullptr);
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.xMax(), shape.width);
        EXPECT_LE(r.yMax(), shape.height);
      }
    };
    title.Press(title.title()->startButton);
    title.Seconds(0.5);
    expectOnScreen(loadout);
    title.Press(title.title()->loadoutPlayButton);
    title.Seconds(0.3);
    // Without this, a press that failed to change the screen would surface only as confusing
    // rectangle failures.
    ASSERT_EQ(title.titleState(), "ModeSelectState");
    expectOnScreen(mode);
  }
}

}  // namespace
}  // namespace corvel::TitleScreen
