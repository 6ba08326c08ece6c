#include <gtest/gtest.h>

#include "tests/game/battle/menu_driver.h"
#include "tests/game/title/title_fixture.h"
#include "tests/support/test_environment.h"

namespace corvel::TitleScreen {
namespace {

using Core::test::kMenuDevices;
using Core::test::MenuDevice;
using Core::test::MenuDriver;
using test::TitleWorld;

// Keys alone, or a pad alone, reach every title screen, back out of each with a cancel, and get
// into the battle: Play, the loadout's Play and the mode's Start are where each screen starts.
TEST(TitleNavigation, KeysOrAPadAloneReachEveryScreenAndTheBattle) {
  for (const MenuDevice& device : kMenuDevices) {
    SCOPED_TRACE(device.name);
    corvel::testing::IsolatedDataFolder();
    TitleWorld title;
    MenuDriver<TitleWorld> menu(title, device);
    title.OpenMainMenu();
    menu.Down();
    menu.Up();
    EXPECT_EQ(menu.Selected(), "MainMenuPanel/Menu/PlayButton");
    const struct {
      int downs;
      const char* state;
    } screens[] = {
        {1, "OptionsMenuState"}, {2, "AchieveMenuState"}, {3, "PowerupDisplayMenuState"}};
    for (const auto& screen : screens) {
      for (int i = 0; i < screen.downs; ++i) menu.Down();
      menu.Confirm();
      EXPECT_EQ(title.titleState(), screen.state);
      title.Seconds(0.4);
      menu.Back();
      EXPECT_EQ(title.titleState(), "TitleMainMenuState") << screen.state;
      title.Seconds(0.6);
      menu.Up();
      menu.Up();
      menu.Up();
    }
    EXPECT_EQ(menu.Selected(), "MainMenuPanel/Menu/PlayButton");
    menu.Confirm();
    ASSERT_EQ(title.titleState(), "LoadoutSelectState");
    title.Seconds(0.4);
    EXPECT_EQ(menu.Selected(), "LoadoutPanel/PlayButton");
    menu.Confirm();
    ASSERT_EQ(title.titleState(), "ModeSelectState");
    title.Seconds(0.4);
    menu.Back();
    ASSERT_EQ(title.titleState(), "LoadoutSelectState");
    title.Seconds(0.4);
    menu.Confirm();
    title.Seconds(0.4);
    EXPECT_EQ(menu.Selected(), "ModeSelectPanel/StartButton");
    menu.Confirm();
    EXPECT_EQ(title.titleState(), "WaitToLoadIntoBattleState");
    EXPECT_TRUE(title.RunUntil("CombatState", 10, true));
  }
}

// On a phone (touch mode), taps alone lead from the title through the loadout and the mode screen
// into the battle.
TEST(TitleNavigation, TapsAloneLeadIntoTheBattleOnAPhone) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title({.touchMode = true});
  title.OpenMainMenu();
  auto tap = [&](const engine::Ref<engine::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    title.script().TapTouch(0,
                            button->GetComponent<engine::RectTransform>()->screenRect().center());
    title.Play();
    title.Seconds(0.4);
  };
  tap(title.title()->startButton);
  ASSERT_EQ(title.titleState(), "LoadoutSelectState");
  tap(title.title()->loadoutPlayButton);
  ASSERT_EQ(title.titleState(), "ModeSelectState");
  tap(title.title()->modeSelectStartButton);
  EXPECT_TRUE(title.RunUntil("CombatState", 10, true));
}

}  // namespace
}  // namespace corvel::TitleScreen
