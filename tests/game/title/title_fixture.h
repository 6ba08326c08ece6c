#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/services/sdk_style.h"
#include "game/title/title_screen_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::TitleScreen::test {

// The game's real content with the "TitleScreen" scene loaded, as at launch: the services bridge
// has not started yet.
struct TitleWorld : Core::test::BattleWorld {
  explicit TitleWorld(Core::test::BattleOptions options = {})
      : BattleWorld(WithTitle(std::move(options))) {}

  static Core::test::BattleOptions WithTitle(Core::test::BattleOptions options) {
    SDKStyle::Shutdown();
    options.scene = "TitleScreen";
    return options;
  }

  TitleScreenController* title() const { return world.FindFirstOfType<TitleScreenController>(); }
  std::string_view titleState() const {
    TitleScreenController* c = title();
    return c ? c->CurrentStateName() : std::string_view();
  }
  // Runs frames until the title (or, with `battle`, the battle) is in `name`; false after
  // `seconds` without.
  bool RunUntil(std::string_view name, double seconds = 10, bool battle = false) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if ((battle ? state() : titleState()) == name) return true;
      Frames();
    }
    return (battle ? state() : titleState()) == name;
  }
  // Clicks the middle of a button through the scripted input, as a player's click.
  void Press(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    ASSERT_NE(b, nullptr);
    script().Click(b->GetComponent<engine::RectTransform>()->screenRect().center());
    Play();
  }
  // From launch to the main menu with its buttons bound.
  void OpenMainMenu() {
    ASSERT_TRUE(RunUntil("TitleMainMenuState"));
    Seconds(0.5);
  }
  // From the main menu to the mode screen, the loadout panel shown on the way.
  void OpenModeSelect() {
    Press(title()->startButton);
    ASSERT_EQ(titleState(), "LoadoutSelectState");
    Seconds(0.5);
    Press(title()->loadoutPlayButton);
    ASSERT_EQ(titleState(), "ModeSelectState");
    Seconds(0.3);
  }
};

}  // namespace corvel::TitleScreen::test
