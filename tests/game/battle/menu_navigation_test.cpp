#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "engine/tween/camera_shake.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/menu_driver.h"

namespace corvel::Core::test {
namespace {

TEST(MenuNavigation, ThePauseMenuAndItsPagesAreDrivenToTheirEnd) {
  for (const MenuDevice& device : kMenuDevices) {
    SCOPED_TRACE(device.name);
    BattleWorld battle;
    MenuDriver menu(battle, device);
    battle.StartCombat();

    menu.Pause();
    ASSERT_EQ(battle.state(), "PauseState");
    EXPECT_EQ(menu.Selected(), "PauseMenu/ResumeButton");
    EXPECT_TRUE(menu.SelectionShows());

    menu.Down();
    EXPECT_EQ(menu.Selected(), "PauseMenu/OptionsButton");
    EXPECT_TRUE(menu.SelectionShows());
    menu.Confirm();
    ASSERT_EQ(battle.state(), "OptionsState");
    // The options start from the top; confirming one cycles it and stays on the page.
    EXPECT_EQ(menu.Selected(), "OptionsMenu/MusicButton");
    menu.Down();
    menu.Down();
    EXPECT_EQ(menu.Selected(), "OptionsMenu/ShakeButton");
    for (const bool on : {false, true}) {
      menu.Confirm();
      EXPECT_EQ(engine::CameraShaker::ShakeOn, on);
      EXPECT_EQ(battle.state(), "OptionsState");
    }
    menu.Down();
    menu.Down();
    EXPECT_EQ(menu.Selected(), "OptionsMenu/BackButton");
    menu.Back();
    ASSERT_EQ(battle.state(), "PauseState");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // Back on the pause menu the keys start from the top again; the HUD behind it is out of
    // reach.
    menu.Down();
    menu.Down();
    EXPECT_EQ(menu.Selected(), "PauseMenu/SynergiesButton");
    menu.Confirm();
    ASSERT_EQ(battle.state(), "SynergyUIState");
    EXPECT_EQ(menu.Selected(), "LevelUpMenu/SynergiesPanel/BackButton");
    menu.Back();
    ASSERT_EQ(battle.state(), "PauseState");

    menu.Down();
    menu.Down();
    menu.Down();
    menu.Down();  // past the last button the selection stays
    EXPECT_EQ(menu.Selected(), "PauseMenu/GiveUpButton");
    menu.Up();
    menu.Up();
    menu.Up();
    EXPECT_EQ(menu.Selected(), "PauseMenu/ResumeButton");

    // Back closes the pause menu and the fight goes on.
    menu.Back();
    EXPECT_EQ(battle.state(), "CombatState");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(battle.Shown("Canvas/PauseMenu"));
    EXPECT_EQ(menu.Selected(), "");

    // Resume by confirming it, too.
    menu.Pause();
    ASSERT_EQ(battle.state(), "PauseState");
    menu.Confirm();
    EXPECT_EQ(battle.state(), "CombatState");
  }
}

// The pad's Start pauses on a phone too (where Escape does not), and the key that paused resumes.
TEST(MenuNavigation, ThePauseKeyAlsoResumesAndThePadsStartWorksEverywhere) {
  struct Case {
    bool touchMode;
    const MenuDevice& device;
    bool pauses;
  };
  const Case cases[] = {
      {false, kMenuDevices[0], true},
      {false, kMenuDevices[2], true},
      {true, kMenuDevices[0], false},
      {true, kMenuDevices[2], true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device.name) + (c.touchMode ? ", touch" : ", editor"));
    BattleWorld battle({.touchMode = c.touchMode});
    MenuDriver menu(battle, c.device);
    battle.StartCombat();
    menu.Pause();
    EXPECT_EQ(battle.state(), c.pauses ? "PauseState" : "CombatState");
    menu.Pause();
    EXPECT_EQ(battle.state(), "CombatState");
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

}  // namespace
}  // namespace corvel::Core::test
