/*
 * Plays the level-up menu and the synergies page inside a running battle: gained experience stops
 * the game clock, a panel of drawn powerups opens, a pick is applied and the fight resumes. The
 * tests share a fixture that raises the level and reads the cards, and a listener that records
 * what was applied. The usual order is to start combat, open the menu, choose, confirm, and then
 * let a little over one second pass. The menu state holds the drawn choices, and the cards and the
 * applied powerup are compared with them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/video_image.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/battle/combat_state.h"
#include "game/battle/game_controller.h"
#include "game/battle/menu_states.h"
#include "game/battle/powerup_menu_state.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/ui/hud/powerup_list_ui.h"
#include "game/ui/menu/panel.h"
#include "game/ui/menu/powerup_menu.h"
#include "game/upgrades/pickups/chest_pickup.h"
#include "game/upgrades/powerups/powerup.h"
#include "game/upgrades/powerups/powerup_generator.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/menu_driver.h"

namespace corvel::Core::test {
namespace {

// A prefix, not a whole path: Card(i) appends the index, so the five cards are Card0 to Card4.
// These paths begin at the canvas, while MenuDriver::Selected() leaves that part out.
constexpr const char* kCards = "Canvas/LevelUpMenu/PowerupMenuPanel/Cards/Card";
constexpr const char* kConfirm = "Canvas/LevelUpMenu/PowerupMenuPanel/ConfirmButton";
constexpr const char* kReroll = "Canvas/LevelUpMenu/PowerupMenuPanel/RerollButton";

// Hears which powerups were applied.
struct AppliedLog {
  // Registers this very object, so a log hears only what is applied after its construction, and it
  // must stay at one address until the destructor removes the same handler. Tests declare it after
  // the battle, so it goes away first.
  AppliedLog() {
    AddObserver(Handler::Of<&AppliedLog::OnApplied>(this), Powerup::AppliedNotifcation);
  }
  ~AppliedLog() {
    RemoveObserver(Handler::Of<&AppliedLog::OnApplied>(this), Powerup::AppliedNotifcation);
  }
  // The sender of the notification is the powerup itself. The log keeps plain pointers in the
  // order of the picks and owns none of them.
  void OnApplied(const AnyRef& sender) { taken.push_back(sender.As<Powerup>()); }
  std::vector<Powerup*> taken;
};

// CanReroll is static and would carry over from one test to the next, so it is cleared on both
// construction and destruction. A test that wants the reroll has to set it after building the
// fixture.
struct LevelUpBattle : BattleWorld {
  explicit LevelUpBattle(BattleOptions options = {}) : BattleWorld(options) {
    PowerupGenerator::CanReroll = false;
  }
  ~LevelUpBattle() { PowerupGenerator::CanReroll = false; }

  BattleMenus* menus() const { return BattleMenus::Instance; }
  UI::PowerupMenu* menu() const { return menus()->powerupMenu.Get(); }
  UI::Panel* panel() const { return menus()->powerupMenuPanel.Get(); }
  PowerupMenuState* menuState() { return controller()->GetState<PowerupMenuState>(); }
  // Asks for one point more than xpToLevel() reports at that moment. The state changes inside the
  // call: tests read PowerupMenuState right after it, without running a frame.
  void LevelUp() {
    Player::PlayerXP* xp = controller()->playerXP.Get();
    xp->GainXP(xp->xpToLevel() + 1);
  }
  // Levels up and runs the opening show to the cards.
  void OpenMenu() {
    // A failed ASSERT_EQ returns from this helper only; the calling test carries on after it.
    LevelUp();
    ASSERT_EQ(state(), "PowerupMenuState");
    Seconds(0.75);
  }
  std::string Card(int i) const { return kCards + std::to_string(i); }
  // Counts over all five card objects, whatever the number of choices, so a card left visible by
  // an earlier, larger draw is counted too.
  int ShownCards() const {
    int shown = 0;
    for (int i = 0; i < 5; ++i) shown += Shown(Card(i)) ? 1 : 0;
    return shown;
  }
  std::string CardName(int i) const {
    return Find(Card(i) + "/Name")->GetComponent<engine::Text>()->text;
  }
};

TEST(LevelUpMenu, PausesShowsTheDrawAppliesThePickAndResumesOneRealSecondLater) {
  LevelUpBattle battle;
  battle.StartCombat();
  AppliedLog log;
  battle.LevelUp();
  EXPECT_EQ(battle.state(), "PowerupMenuState");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The state is entered at once but the panel waits for the opening show, so it is still hidden
  // here and shown 0.75 s later.
  EXPECT_FALSE(battle.panel()->shown());
  battle.Seconds(0.75);

  ASSERT_TRUE(battle.panel()->shown());
  EXPECT_NEAR(battle.controller()->playerFogRevealer->transform().localScale().x, 2, 0.05f);
  const std::vector<Powerup*>& choices = battle.menuState()->powerupChoices;
  ASSERT_EQ(choices.size(), 5u);
  EXPECT_EQ(battle.ShownCards(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(battle.CardName(i), choices[i]->nameString()) << i;
    EXPECT_FALSE(battle.CardName(i).empty()) << i;
  }
  EXPECT_FALSE(battle.Shown(kReroll));  // no reroll passive

  // The pointer is taken before the clicks because choices refers to the state's own vector, and
  // the check should not depend on what that holds after the pick.
  Powerup* picked = choices[2];
  battle.Click(battle.Card(2));
  battle.Click(kConfirm);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_EQ(log.taken[0], picked);
  EXPECT_FALSE(battle.panel()->shown());
  EXPECT_EQ(battle.state(), "PowerupMenuState");
  EXPECT_EQ(engine::Time::timeScale(), 0);

  // Brackets the one-second delay: at 0.9 s the menu state still holds, and at 0.9 + 0.15 = 1.05 s
  // combat is back. The time scale is 0 meanwhile, so the delay has to run on real time.
  battle.Seconds(0.9);
  EXPECT_EQ(battle.state(), "PowerupMenuState");
  battle.Seconds(0.15);
  EXPECT_EQ(battle.state(), "CombatState");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_NEAR(battle.controller()->playerFogRevealer->transform().localScale().x, 1, 0.01f);
}

// The cards are drawn over the dimmed fight, each with its icon on the card's colour.
TEST(LevelUpMenu, DrawsFiveCardsWithTheirIcons) {
  LevelUpBattle battle({.window = true});
  ASSERT_TRUE(battle.render->hasWindow());
  battle.StartCombat();
  battle.OpenMenu();
  battle.Seconds(0.3);
  engine::platform::Image image;
  ASSERT_TRUE(battle.render->ReadFrame(image));
  std::string shot = (std::filesystem::temp_directory_path() / "level_up_menu.png").string();
  std::string error;
  // The picture is an aid for looking into a failure; its path goes into the trace, and the error
  // text is not checked.
  engine::platform::SavePng(shot, image, error);
  SCOPED_TRACE("picture: " + shot);

  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Rect card =
        battle.Find(battle.Card(i))->GetComponent<engine::RectTransform>()->screenRect();
    engine::Rect icon =
        battle.Find(battle.Card(i) + "/Icon")->GetComponent<engine::RectTransform>()->screenRect();
    // Image rows run from the top; screen y from the bottom.
    auto at = [&](float x, float y) { return image.At(int(x), image.height - 1 - int(y)); };
    // A point 4 pixels in from the card's lower left corner, clear of the icon. Red may lie from
    // 39 to 63 and blue from 75 to 99; green is not compared.
    const uint8_t* body = at(card.x + 4, card.y + 4);
    EXPECT_NEAR(body[0], 0x33, 12);
    EXPECT_NEAR(body[2], 0x57, 12);
    // Samples every second pixel of the icon both ways and counts those unlike the card's colour.
    // A body pixel at the edge of the tolerance above differs by 12 + 12 = 24, which stays under
    // 40, so plain background does not count as icon.
    int painted = 0;
    for (float y = icon.y; y < icon.yMax(); y += 2) {
      for (float x = icon.x; x < icon.xMax(); x += 2) {
        const uint8_t* p = at(x, y);
        painted += std::abs(p[0] - 0x33) + std::abs(p[2] - 0x57) > 40 ? 1 : 0;
      }
    }
    EXPECT_GT(painted, 20);
  }
}

TEST(LevelUpMenu, TakesKeysAndTheGamepad) {
  struct Case {
    const char* how;
    int picked;
  };
  // The keys step right to card 1 and then down before Enter, so the choice must survive leaving
  // the cards. The pad presses South at once and gets card 0, where the selection starts.
  for (const Case c : {Case{"keys", 1}, Case{"gamepad", 0}}) {
    SCOPED_TRACE(c.how);
    LevelUpBattle battle;
    // The -1 doubles as the mark of the keyboard case, tested below with pad >= 0.
    int pad = std::string(c.how) == "gamepad" ? battle.script().ConnectGamepad() : -1;
    battle.StartCombat();
    AppliedLog log;
    battle.OpenMenu();
    Powerup* expected = battle.menuState()->powerupChoices[c.picked];
    if (pad >= 0) {
      battle.script().TapButton(pad, engine::GamepadButton::South);
    } else {
      battle.script()
          .Tap(engine::Key::Right)
          .Wait()
          .Tap(engine::Key::Down)
          .Wait()
          .Tap(engine::Key::Enter);
    }
    battle.Play();
    ASSERT_EQ(log.taken.size(), 1u);
    EXPECT_EQ(log.taken[0], expected);
  }
}

TEST(LevelUpMenu, ConfirmingACardByKeysOrPadChoosesIt) {
  for (const MenuDevice& device : kMenuDevices) {
    SCOPED_TRACE(device.name);
    LevelUpBattle battle;
    MenuDriver menu(battle, device);
    battle.StartCombat();
    AppliedLog log;
    battle.OpenMenu();
    EXPECT_EQ(menu.Selected(), "LevelUpMenu/PowerupMenuPanel/Cards/Card0");

    // From card 0 the steps go 1, 2, 3 and back to 2, so both directions must work to end there.
    menu.Right();
    menu.Right();
    menu.Right();
    menu.Left();
    EXPECT_EQ(menu.Selected(), "LevelUpMenu/PowerupMenuPanel/Cards/Card2");
    // Back does not close a menu that has no way out but a pick.
    menu.Back();
    EXPECT_EQ(battle.state(), "PowerupMenuState");
    Powerup* expected = battle.menuState()->powerupChoices[2];
    menu.Confirm();
    ASSERT_EQ(log.taken.size(), 1u);
    EXPECT_EQ(log.taken[0], expected);
    battle.Seconds(1.1);
    EXPECT_EQ(battle.state(), "CombatState");
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

// A click on the dimmed background clears the selection but not the choice: the keys take up
// again on the card the mouse chose, not on the first.
TEST(LevelUpMenu, AClickBesideTheCardsLeavesTheKeysOnTheCardClicked) {
  LevelUpBattle battle;
  MenuDriver keys(battle, kMenuDevices[0]);
  battle.StartCombat();
  AppliedLog log;
  battle.OpenMenu();
  battle.Click(battle.Card(3));
  battle.script().Click({100, 100});
  battle.Play();
  EXPECT_EQ(keys.Selected(), "");
  EXPECT_EQ(battle.menu()->currIndex(), 3);
  keys.Confirm();  // shows where the keys are
  EXPECT_EQ(keys.Selected(), "LevelUpMenu/PowerupMenuPanel/Cards/Card3");
  EXPECT_TRUE(log.taken.empty());
  // The confirm before this one found nothing selected, so it put the selection back on card 3 and
  // applied nothing. The next one makes the pick.
  Powerup* expected = battle.menuState()->powerupChoices[3];
  keys.Confirm();
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_EQ(log.taken[0], expected);
}

TEST(LevelUpMenu, FewerChoicesHideTheirCardsAndKeepTheToggleOnAShownOne) {
  LevelUpBattle battle;
  battle.StartCombat();
  battle.OpenMenu();
  // Picks the last of five cards, so that the next menu, with three choices, hides the very card
  // that was toggled on.
  battle.Click(battle.Card(4));
  battle.Click(kConfirm);
  battle.Seconds(1.1);
  ASSERT_EQ(battle.state(), "CombatState");

  battle.controller()->numPowerupChoices = 3;
  // Created after the first pick, so the log holds just the one from the second menu.
  AppliedLog log;
  battle.OpenMenu();
  EXPECT_EQ(battle.ShownCards(), 3);
  EXPECT_FALSE(battle.Shown(battle.Card(3)));
  EXPECT_FALSE(battle.Shown(battle.Card(4)));
  engine::Toggle* on = battle.menu()->toggleGroup->GetFirstActiveToggle();
  ASSERT_NE(on, nullptr);
  EXPECT_TRUE(on->gameObject()->activeInHierarchy());
  // Nothing is clicked but the confirm button, so what it applies must be the powerup of the
  // toggle the menu itself left on.
  Powerup* toggled = battle.menu()->toggledData();
  ASSERT_NE(toggled, nullptr);
  battle.Click(kConfirm);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_EQ(log.taken[0], toggled);
}

TEST(LevelUpMenu, WithNothingToOfferTheFightGoesOn) {
  LevelUpBattle battle;
  battle.StartCombat();
  // With an empty pool there is nothing to draw. The menu state is still entered, as OpenMenu()
  // checks, but it shows no panel and returns to combat without a pick.
  PowerupGenerator::Instance->powerupPool.clear();
  AppliedLog log;
  battle.OpenMenu();
  EXPECT_FALSE(battle.panel()->shown());
  EXPECT_EQ(battle.ShownCards(), 0);
  battle.Seconds(1.1);
  EXPECT_EQ(battle.state(), "CombatState");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(log.taken.empty());
}

TEST(LevelUpMenu, RerollsOnceOnlyWithTheRerollPassive) {
  LevelUpBattle battle;
  battle.StartCombat();
  // Set after the fixture's constructor, which clears it, and before the menu opens.
  PowerupGenerator::CanReroll = true;
  battle.OpenMenu();
  ASSERT_TRUE(battle.Shown(kReroll));
  battle.Click(kReroll);
  EXPECT_FALSE(battle.Shown(kReroll));
  EXPECT_EQ(battle.ShownCards(), 5);
  for (int i = 0; i < 5; ++i) {
    // Compares with the choices as they stand after the reroll, so cards still showing the former
    // draw would fail unless the names matched.
    EXPECT_EQ(battle.CardName(i), battle.menuState()->powerupChoices[i]->nameString());
  }
  battle.Click(kConfirm);
  battle.Seconds(1.1);
  battle.OpenMenu();
  EXPECT_TRUE(battle.Shown(kReroll));  // once per menu
}

TEST(LevelUpMenu, AHeroWhoDiedMeanwhileGoesToTheDefeat) {
  LevelUpBattle battle;
  battle.StartCombat();
  battle.OpenMenu();
  // The hero is hurt while the menu is open; the defeat must then take the place of combat once
  // the pick is confirmed and the delay has run.
  battle.controller()->playerHealth->HPChange(-1000);
  battle.Click(kConfirm);
  battle.Seconds(1.1);
  EXPECT_EQ(battle.state(), "PlayerDeadState");
}

TEST(LevelUpMenu, TwoLevelsInOneFrameOpenTwoMenusOneAfterTheOther) {
  LevelUpBattle battle;
  battle.StartCombat();
  AppliedLog log;
  battle.LevelUp();
  // The first call has already left combat, so this level cannot open a menu yet and is counted in
  // pendingLevelUps instead.
  battle.LevelUp();
  EXPECT_EQ(battle.state(), "PowerupMenuState");
  EXPECT_EQ(battle.controller()->GetState<CombatState>()->pendingLevelUps, 1);
  battle.Seconds(0.75);
  battle.Click(kConfirm);
  battle.Seconds(1.1);
  // The delay of about one second is over and the waiting level has opened its own menu, with no
  // input in between. Its opening show then needs its 0.75 s before a card can be confirmed.
  EXPECT_EQ(battle.state(), "PowerupMenuState");
  battle.Seconds(0.75);
  ASSERT_TRUE(battle.panel()->shown());
  battle.Click(kConfirm);
  battle.Seconds(1.1);
  EXPECT_EQ(battle.state(), "CombatState");
  EXPECT_EQ(log.taken.size(), 2u);
  EXPECT_EQ(battle.controller()->GetState<CombatState>()->pendingLevelUps, 0);
}

TEST(LevelUpMenu, APickupInTheFrameCombatIsLeftOpensAfterTheMenu) {
  LevelUpBattle battle;
  battle.StartCombat();
  battle.LevelUp();
  // Posted when the state is already PowerupMenuState, so the chest has to wait in pendingChests
  // until the menu closes.
  PostNotification(nullptr, Pickups::ChestPickup::ChestPickupEvent);
  EXPECT_EQ(battle.state(), "PowerupMenuState");
  battle.Seconds(0.75);
  // Starts before the confirm so as to catch the entry whenever it comes. Reading the log spares
  // the test from knowing how long the chest state lasts.
  engine::LogCapture capture;
  battle.Click(kConfirm);
  battle.Seconds(1.1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "ChestState entered"));
  EXPECT_EQ(battle.controller()->GetState<CombatState>()->pendingChests, 0);
}

TEST(SynergiesPage, ListsThePowerupsTakenAndGoesBackToThePauseMenu) {
  LevelUpBattle battle;
  battle.StartCombat();
  // Two full menus, each confirmed on its preset card, give the two icons expected in the list
  // below.
  for (int i = 0; i < 2; ++i) {
    battle.OpenMenu();
    battle.Click(kConfirm);
    battle.Seconds(1.1);
  }
  battle.Click("Canvas/HUD/PauseButton");
  battle.Click("Canvas/PauseMenu/SynergiesButton");
  EXPECT_EQ(battle.state(), "SynergyUIState");
  UI::Panel* page = battle.menus()->synergiesUIPanel.Get();
  EXPECT_TRUE(page->shown());
  auto* list =
      battle.Find("Canvas/LevelUpMenu/SynergiesPanel/List")->GetComponent<UI::PowerupListUI>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->iconCount(), 2);
  battle.Seconds(0.2);
  battle.Click("Canvas/LevelUpMenu/SynergiesPanel/BackButton");
  EXPECT_EQ(battle.state(), "PauseState");
  EXPECT_FALSE(page->shown());
  // Leaving the page leads back to the pause menu and not to the fight, so the clock must still
  // stand.
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
}  // namespace corvel::Core::test
