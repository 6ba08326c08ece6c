#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "game/title/exit_game.h"
#include "game/title/loading_ui.h"
#include "game/title/open_url.h"
#include "tests/game/title/title_fixture.h"
#include "tests/support/test_environment.h"

namespace corvel::TitleScreen {
namespace {

using test::TitleWorld;

// ceiling(t / 0.1) dots, modulo 5: the dots run from none to four every half second.
TEST(LoadingUI, TheDotsCycleFromNoneToFourEveryHalfSecond) {
  const struct {
    float seconds;
    int dots;
  } cases[] = {{0, 0},     {0.05f, 1}, {0.1f, 1},  {0.15f, 2}, {0.41f, 0},
               {0.45f, 0}, {0.5f, 0},  {0.51f, 1}, {1.0f, 0},  {1.29f, 3}};
  for (const auto& c : cases) EXPECT_EQ(LoadingUI::DotsAt(c.seconds), c.dots) << c.seconds;
}

// Started on the real scene, the display shows with its figure running and the localised label,
// the dots growing as the frames go by.
TEST(LoadingUI, StartingShowsTheRunningFigureAndTheLabelWithItsDots) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  title.Frames(2);
  LoadingUI* loading = title.title()->loadingUI.Get();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  loading->StartLoading();
  EXPECT_TRUE(loading->gameObject()->activeInHierarchy());
  const std::string label(loading->loadingLable.value());
  ASSERT_FALSE(label.empty());
  title.Frames(14);  // 0.23 s: three dots
  EXPECT_EQ(loading->loadingTMP->text, label + "...");
  title.Frames(5);  // 0.32 s: four
  EXPECT_EQ(loading->loadingTMP->text, label + "....");
  title.Frames(10);
  EXPECT_TRUE(loading->RoleAni->IsInState("Run"));
}

// The eyes open with the main menu and close as Play leaves it; the canvas image shows the
// animator's frame throughout.
TEST(TitleEyes, OpenWithTheMainMenuAndCloseOnPlayTheImageFollowing) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  engine::Animator* eyes = title.title()->eyes.Get();
  ASSERT_NE(eyes, nullptr);
  const auto* image = eyes->GetComponent<engine::Image>();
  title.Frames(2);
  EXPECT_TRUE(eyes->IsInState("Shut"));
  title.OpenMainMenu();
  title.Seconds(0.5);
  EXPECT_TRUE(eyes->IsInState("Open"));
  EXPECT_EQ(image->frame, eyes->currentFrame());
  EXPECT_NE(image->frame, 0);
  title.Press(title.title()->startButton);
  title.Seconds(1);
  EXPECT_TRUE(eyes->IsInState("Shut"));
  EXPECT_EQ(image->frame, 0);
}

// Only http and https addresses reach the browser; any other is refused with a line naming it.
TEST(OpenURL, RefusesEveryAddressButHttpAndHttpsNamingIt) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  auto* link = title.world.CreateObject("Link")->AddComponent<OpenURL>();
  const struct {
    const char* url;
    bool opened;
  } cases[] = {{"https://corvel.game", true},
               {"http://corvel.game/news", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"ftp://corvel.game", false},
               {"corvel.game", false},
               {"https://", false}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    link->url = c.url;
    link->GoToURL();
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, c.url), !c.opened) << c.url;
  }
}

// Quit, offered on a desktop, ends the frame loop.
TEST(ExitGame, QuitEndsTheApplication) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  title.OpenMainMenu();
  ASSERT_TRUE(engine::Screen::canQuit());
  EXPECT_TRUE(title.Shown("Canvas/MainMenuPanel/Menu/QuitButton"));
  EXPECT_FALSE(title.world.quitRequested());
  title.Click("Canvas/MainMenuPanel/Menu/QuitButton");
  EXPECT_TRUE(title.world.quitRequested());
}

}  // namespace
}  // namespace corvel::TitleScreen
