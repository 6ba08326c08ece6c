/*
 * Loads the UiShowcase scene into a headless world and works it by mouse, touch, keyboard and
 * gamepad. Each test queues scripted input, plays it to the end, then reads the showcase's
 * counters, the status text and the widgets themselves. Screen positions are looked up by object
 * path when the input is queued, so anything that moves has to settle before it is aimed at. The
 * loaded content is shared by the whole process, so it is cleared before and after each scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/data/content.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_showcase.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using engine::test::UiWorld;

namespace {

// Content starts empty, so only the showcase scene (and the interaction content) is loaded.
struct EmptyContent {
  EmptyContent() { Content::Instance().Clear(); }
};

// The UiShowcase scene of the game's content, running headless.
struct Showcase : EmptyContent, UiWorld {
  // Bases are built in the order they are listed: the content is cleared first and UiWorld
  // installs its systems second. The other way round, the clearing would wipe what the interaction
  // systems had loaded.
  explicit Showcase(bool touchMode = false) : UiWorld(touchMode) {
    namespace fs = std::filesystem;
    // One folder per process: tests may run side by side.
    fs::path dir = fs::temp_directory_path() / ("corvel_ui_showcase_" + std::to_string(getpid()));
    // A process id can come round again, so a folder left by an earlier run is removed first.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // Only this scene file is copied, which keeps the game's other content out of the test.
    fs::copy_file(fs::path(CORVEL_CONTENT_DIR) / "scenes" / "UiShowcase.json",
                  dir / "scenes" / "UiShowcase.json");
    for (const auto& p : Content::Instance().Load(world, dir)) ADD_FAILURE() << p;
    // The files can go already: the scene is built below from what Content holds in memory.
    fs::remove_all(dir);
    // LoadScene finds a scene by name through this builder, so it is set first.
    world.SetSceneBuilder(
        [](World& w, std::string_view name) { return Content::Instance().BuildScene(w, name); });
    world.LoadScene("UiShowcase");
    world.FlushEndOfFrame();
    Frames(2);
    showcase = world.FindFirstOfType<UiShowcase>();
  }
  ~Showcase() { Content::Instance().Clear(); }

  Vec2 At(std::string_view path) {
    GameObject* go = Find(path);
    EXPECT_NE(go, nullptr) << path;
    // A failed EXPECT does not end the test, so a missing object yields a zero point here instead
    // of a null dereference.
    return go ? CenterOf(go) : Vec2{};
  }
  const std::string& status() { return Find("Canvas/Status")->GetComponent<Text>()->text; }
  Slider* slider() { return Find("Canvas/Volume")->GetComponent<Slider>(); }
  GameObject* selected() { return EventSystem::current()->currentSelectedGameObject(); }
  float listScroll() {
    return Find("Canvas/List/Viewport/Content")
        ->GetComponent<RectTransform>()
        ->anchoredPosition()
        .y;
  }
  // A point on the slider's track at a fraction of its length.
  Vec2 OnTrack(float fraction) {
    // Measured on the handle's area and not on the whole slider, so that a fraction of its length
    // matches the slider's value.
    Rect r = Find("Canvas/Volume/HandleArea")->GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width * fraction, r.center().y};
  }

  UiShowcase* showcase = nullptr;
};

TEST(UiShowcase, LoadsWithTheDesktopSetUpAndPlaysItsTune) {
  Showcase s;
  ASSERT_NE(s.showcase, nullptr);
  EXPECT_TRUE(s.Find("EventSystem")->activeSelf());
  EXPECT_FALSE(s.Find("EventSystem_Mobile")->activeSelf());
  EXPECT_EQ(s.showcase->choice(), "A");
  EXPECT_NE(s.status().find("Choice <color=#7FDBFF>A</color>"), std::string::npos) << s.status();
  EXPECT_TRUE(s.systems.audio->music().isPlaying());
  EXPECT_FLOAT_EQ(s.systems.audio->music().volume(), 0.5f);
  EXPECT_GT(s.systems.ui->graphicsDrawn(), 20);
  // The list is longer than its window, so its bar shows.
  EXPECT_TRUE(s.Find("Canvas/List/Scrollbar")->activeSelf());
}

TEST(UiShowcase, WorksWithTheMouse) {
  Showcase s;
  s.script().Click(s.At("Canvas/Button")).Wait(30).Click(s.At("Canvas/Button"));
  s.Play();
  EXPECT_EQ(s.showcase->clicks(), 2);
  EXPECT_NE(s.status().find("Clicks <color=#FFD54A>2</color>"), std::string::npos) << s.status();

  s.script().Click(s.At("Canvas/Choices/B"));
  s.Play();
  EXPECT_EQ(s.showcase->choice(), "B");
  // Remembered after the first pick, so the check below is about the second click alone: the
  // choice stays, yet one more change is reported.
  int changes = s.showcase->choiceChanges();
  s.script().Click(s.At("Canvas/Choices/B"));  // the one already on confirms itself
  s.Play();
  EXPECT_EQ(s.showcase->choice(), "B");
  EXPECT_EQ(s.showcase->choiceChanges(), changes + 1);
  EXPECT_TRUE(s.Find("Canvas/Choices/B")->GetComponent<Toggle>()->isOn());

  s.script().DragMouse(s.OnTrack(0.5f), s.OnTrack(0.8f), 5);
  s.Play();
  EXPECT_NEAR(s.slider()->value(), 0.8f, 0.01f);
  // The slider drives the music, so both must follow the drag to 0.8.
  EXPECT_NEAR(s.systems.audio->music().volume(), 0.8f, 0.01f);

  // The wheel acts on what lies under the pointer, so the mouse moves over the list first.
  s.script().MoveMouse(s.At("Canvas/List")).Wait(1).Scroll({0, -3});
  s.Play();
  EXPECT_GT(s.listScroll(), 100);
  // The position is looked up after the scroll has played. Queued together with the scroll, the
  // click would aim at where the item used to be.
  s.script().Click(s.At("Canvas/List/Viewport/Content/Item7"));
  s.Play();
  EXPECT_EQ(s.showcase->pickedItem(), 7);
  EXPECT_NE(s.status().find("Item <color=#FF9BD2>7</color>"), std::string::npos);
}

TEST(UiShowcase, WorksWithTouchesOnTheMobileSetUp) {
  // True selects touch mode, which swaps the active event system for the mobile one.
  Showcase s(true);
  EXPECT_FALSE(s.Find("EventSystem")->activeSelf());
  EXPECT_TRUE(s.Find("EventSystem_Mobile")->activeSelf());
  s.script().TapTouch(0, s.At("Canvas/Button")).Wait(2).TapTouch(1, s.At("Canvas/Choices/C"));
  s.Play();
  EXPECT_EQ(s.showcase->clicks(), 1);
  EXPECT_EQ(s.showcase->choice(), "C");

  s.script().DragTouch(0, s.OnTrack(0.5f), s.OnTrack(0.1f), 6);
  s.Play();
  EXPECT_NEAR(s.slider()->value(), 0.1f, 0.01f);

  // A swipe up the list scrolls it and presses nothing.
  Vec2 item = s.At("Canvas/List/Viewport/Content/Item4");
  // 200 pixels up at 1.6 pixels a unit scroll the list by 125 units. The finger lifts after
  // dragging, so no item counts as picked and the value stays -1.
  s.script().DragTouch(2, item, item + Vec2{0, 200}, 8);
  s.Play();
  EXPECT_NEAR(s.listScroll(), 200 / 1.6f, 0.5f);
  EXPECT_EQ(s.showcase->pickedItem(), -1);
  // Looked up again after the swipe, since the items have moved.
  s.script().TapTouch(0, s.At("Canvas/List/Viewport/Content/Item8"));
  s.Play();
  EXPECT_EQ(s.showcase->pickedItem(), 8);
}

TEST(UiShowcase, WorksWithTheKeyboard) {
  Showcase s;
  s.script().Tap(Key::Down).Tap(Key::Enter);  // nothing selected: the button first
  s.Play();
  EXPECT_EQ(s.selected(), s.Find("Canvas/Button"));
  EXPECT_EQ(s.showcase->clicks(), 1);
  s.script().Tap(Key::Down).Tap(Key::Enter);
  s.Play();
  EXPECT_EQ(s.selected(), s.Find("Canvas/Choices/B"));
  EXPECT_EQ(s.showcase->choice(), "B");
  // Two steps to the right take the volume from 0.5 to 0.7, so one key press is worth 0.1.
  s.script().Tap(Key::Down).Tap(Key::Right).Tap(Key::Right);
  s.Play();
  EXPECT_EQ(s.selected(), s.Find("Canvas/Volume"));
  EXPECT_NEAR(s.slider()->value(), 0.7f, 1e-4f);
  // From the slider, up and then right twice leads into the list. Which row it enters is left
  // open; only the row's parent is checked.
  s.script().Tap(Key::Up).Tap(Key::Right).Tap(Key::Right);
  s.Play();
  GameObject* entry = s.selected();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->transform().parent()->gameObject()->name(), "Content");
  // Down the list to its end: the selection scrolls into view.
  for (int i = 0; i < 12; ++i) s.script().Tap(Key::Down);
  s.script().Tap(Key::Enter);
  s.Play();
  EXPECT_EQ(s.selected(), s.Find("Canvas/List/Viewport/Content/Item12"));
  EXPECT_EQ(s.showcase->pickedItem(), 12);
  Rect view = s.Find("Canvas/List/Viewport")->GetComponent<RectTransform>()->screenRect();
  Rect last = s.selected()->GetComponent<RectTransform>()->screenRect();
  // The selected row must lie wholly inside the viewport, with 0.01 pixel allowed for rounding.
  EXPECT_GE(last.y, view.y - 0.01f);
  EXPECT_LE(last.yMax(), view.yMax() + 0.01f);
}

TEST(UiShowcase, WorksWithAGamepad) {
  Showcase s;
  int pad = s.script().ConnectGamepad();
  // Down selects the button and South clicks it. The stick moves one step down to choice B, and
  // right then leads to C. The stick is centred again before the next press, so it asks for no
  // further moves.
  s.script()
      .TapButton(pad, GamepadButton::DpadDown)
      .TapButton(pad, GamepadButton::South)
      .MoveStick(pad, GamepadStick::Left, {0, -1})
      .Wait(2)
      .MoveStick(pad, GamepadStick::Left, {0, 0})
      .TapButton(pad, GamepadButton::DpadRight)
      .TapButton(pad, GamepadButton::South);
  s.Play();
  EXPECT_EQ(s.showcase->clicks(), 1);
  EXPECT_EQ(s.showcase->choice(), "C");
  EXPECT_EQ(s.systems.input->currentControlScheme(), "Gamepad");
  // Down from the choices reaches the slider, where one step left lowers 0.5 to 0.4.
  s.script().TapButton(pad, GamepadButton::DpadDown).TapButton(pad, GamepadButton::DpadLeft);
  s.Play();
  EXPECT_EQ(s.selected(), s.Find("Canvas/Volume"));
  EXPECT_NEAR(s.slider()->value(), 0.4f, 1e-4f);
}

}  // namespace
