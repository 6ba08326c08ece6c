/*
 * Checks the building blocks of the menus: toggle groups, panels with their tweens, sprite
 * animation, number formatting and indexed entries. The toggle group tests use the battle's own
 * level-up menu, while the others build small objects under its canvas and step time by hand.
 * Components are configured before the first frame or activation, since that is when they take up
 * their settings. Stored preferences, notification observers and the time scale reach beyond a
 * single battle, so the tests that touch them undo their changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/battle/game_controller.h"
#include "game/battle/menu_states.h"
#include "game/core/notification_center.h"
#include "game/player/player_xp.h"
#include "game/ui/menu/menu.h"
#include "game/ui/menu/panel.h"
#include "game/ui/menu/powerup_menu.h"
#include "game/ui/menu/ui_behaviours.h"
#include "game/ui/menu/ui_tweener.h"
#include "game/upgrades/powerups/powerup.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::UI {
namespace {

using Core::test::BattleWorld;

constexpr const char* kPrefsKey = "TestPowerupMenuIndex";

// The battle's level-up menu made to remember its index, read before its first frame.
int StartIndexWith(const int* stored) {
  // Preferences are shared between runs, so the key is removed before and after: a value left by
  // an earlier call would pass for a remembered index.
  engine::Preferences::Shared().DeleteKey(kPrefsKey);
  // A null pointer means that nothing was ever stored, which no int could express, since -1 is
  // itself one of the tested values.
  if (stored) engine::Preferences::Shared().SetInt(kPrefsKey, *stored);
  BattleWorld battle;
  PowerupMenu* menu = Core::BattleMenus::Instance->powerupMenu.Get();
  // Both fields must be set before the frame below, in which the menu settles on its starting
  // index.
  menu->saveLastSelectionToPlayerPrefs = true;
  menu->playerPrefsKey = kPrefsKey;
  battle.Frames(1);
  // Stays -1 if no toggle is on, so a menu without a selection cannot be mistaken for one that
  // starts on the first entry.
  int on = -1;
  for (size_t i = 0; i < menu->toggles.size(); ++i) {
    if (menu->toggles[i]->isOn()) on = static_cast<int>(i);
  }
  EXPECT_EQ(on, menu->currIndex());
  // Runs only when the menu started on 2, because then switching on toggle 0 is a real change, and
  // the new index has to be written to the preferences at once.
  if (stored && *stored == 2) {
    menu->toggles[0]->SetIsOn(true);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(kPrefsKey, -1), 0);
  }
  engine::Preferences::Shared().DeleteKey(kPrefsKey);
  return on;
}

TEST(ToggleGroupMenu, StartsOnTheRememberedIndexAndFallsBackToTheFirstOutOfRange) {
  // With 2 stored the menu starts on 2. Both 7 and -1 lie outside the toggles and, like a missing
  // value, lead to index 0.
  const int two = 2, seven = 7, negative = -1;
  EXPECT_EQ(StartIndexWith(&two), 2);
  EXPECT_EQ(StartIndexWith(&seven), 0);
  EXPECT_EQ(StartIndexWith(&negative), 0);
  EXPECT_EQ(StartIndexWith(nullptr), 0);
}

TEST(ToggleGroupMenu, HoverPreviewsAnEntryAndLeavingShowsTheToggledOneAgain) {
  BattleWorld battle;
  battle.StartCombat();
  Player::PlayerXP* xp = battle.controller()->playerXP.Get();
  int applied = 0;
  struct Counter {
    int* count;
    void On() { ++*count; }
  } counter{&applied};
  // The handler holds the address of a local object, so it has to be removed before the test
  // returns. The removal builds an equal handler from the same method and object.
  AddObserver(Handler::Of<&Counter::On>(&counter), Powerup::AppliedNotifcation);
  // A level needs more than the stated amount, so one point is added. The level gained opens the
  // menu, and the wait gives it time to appear.
  xp->GainXP(xp->xpToLevel() + 1);
  battle.Seconds(0.75);

  PowerupMenu* menu = Core::BattleMenus::Instance->powerupMenu.Get();
  auto card = [](int i) {
    return "Canvas/LevelUpMenu/PowerupMenuPanel/Cards/Card" + std::to_string(i);
  };
  engine::Text* details =
      battle.Find("Canvas/LevelUpMenu/PowerupMenuPanel/Details/Name")->GetComponent<engine::Text>();
  // Kept as a copy, to compare with after the preview has replaced the text on screen.
  std::string toggled = menu->toggledData()->nameString();
  EXPECT_EQ(details->text, toggled);

  engine::Vec2 over =
      battle.Find(card(3))->GetComponent<engine::RectTransform>()->screenRect().center();
  battle.script().MoveMouse(over);
  battle.Play();
  EXPECT_EQ(details->text, menu->entries[3]->data()->nameString());
  // A point in the corner of the screen, away from the cards, ends the hover.
  battle.script().MoveMouse({2, 2});
  battle.Play();
  EXPECT_EQ(details->text, toggled);

  // Under the mouse scheme, clicking the toggled card again does not confirm it.
  battle.Click(card(menu->currIndex()));
  battle.Seconds(0.5);  // apart, so not a double click
  battle.Click(card(menu->currIndex()));
  EXPECT_EQ(applied, 0);
  RemoveObserver(Handler::Of<&Counter::On>(&counter), Powerup::AppliedNotifcation);
}

// A UI object under the battle's canvas.
engine::GameObject* UiObject(BattleWorld& battle, const char* name) {
  engine::GameObject* go = battle.world.CreateObject(name, &battle.Find("Canvas")->transform());
  go->AddComponent<engine::RectTransform>();
  return go;
}

TEST(Panel, StartsHiddenAndShowsAndHidesInRealTimeWhileMovingIn) {
  BattleWorld battle;
  engine::GameObject* go = UiObject(battle, "Panel");
  go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({50, 20});
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* move = go->AddComponent<MoveTween>();
  move->entranceFrom = Direction::Left;
  // Coming from the left by 200 puts the hidden position at 50 - 200 = -150, while y stays at 20.
  // Showing the panel ends at the position set above.
  move->moveAmount = 200;
  go->AddComponent<AlphaTween>();
  auto* panel = go->AddComponent<Panel>();
  // With the scale at 0 the tweens can finish within 0.2 s only if they count real time.
  engine::Time::SetTimeScale(0);
  battle.Frames(3);
  auto* rect = go->GetComponent<engine::RectTransform>();
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(-150, 20));

  panel->Show();
  // Input is accepted as soon as Show returns, before the panel has finished moving in.
  EXPECT_TRUE(panel->interactable());
  battle.Seconds(0.2);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(50, 20));
  EXPECT_EQ(group->alpha, 1);
  panel->Hide();
  battle.Seconds(0.2);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(-150, 20));
  EXPECT_FALSE(panel->interactable());
  engine::Time::SetTimeScale(1);
}

TEST(ImageSpriteAnimation, WithoutLoopingEndsOnTheLastSprite) {
  BattleWorld battle;
  engine::GameObject* go = UiObject(battle, "Animated");
  auto* image = go->AddComponent<engine::Image>();
  // The object stays inactive while the image, the timing and the sprites are filled in, so the
  // animation starts with a complete list.
  go->SetActive(false);
  auto* animation = go->AddComponent<ImageSpriteAnimation>();
  animation->image = image;
  animation->secPerFrame = 0.1f;
  for (const char* name : {"pu_power", "pu_haste", "pu_magnet"}) {
    engine::Sprite* sprite = engine::Assets().Find<engine::Sprite>(name);
    ASSERT_NE(sprite, nullptr) << name;
    animation->sprites.emplace_back(sprite, name);
  }
  go->SetActive(true);
  // The first sprite appears on activation itself, before any frame has run. At 0.1 s per sprite,
  // 0.15 s later falls within the second.
  EXPECT_EQ(image->sprite.name(), "pu_power");
  battle.Seconds(0.15);
  EXPECT_EQ(image->sprite.name(), "pu_haste");
  battle.Seconds(1);
  EXPECT_EQ(image->sprite.name(), "pu_magnet");
}

TEST(SetTMPToInt, PadsWithZerosToTheMinimumDigits) {
  struct Case {
    int value;
    int minDigits;
    const char* shown;
  };
  // The minimum pads but never cuts: 1234 with 3 digits stays whole, and 5 with 0 still shows its
  // digit. The minus sign is not counted, so -7 with 3 becomes "-007".
  const Case cases[] = {
      {7, 3, "007"}, {1234, 3, "1234"}, {5, 0, "5"}, {0, 2, "00"}, {-7, 3, "-007"}};
  // One string serves all cases, so Format has to replace the old content and not append to it.
  std::string out;
  for (const Case& c : cases) {
    SetTMPToInt::Format(c.value, c.minDigits, out);
    EXPECT_EQ(out, c.shown) << c.value << " " << c.minDigits;
  }
}

TEST(Menu, OutOfRangeIndicesAreLoggedAndIgnored) {
  BattleWorld battle;
  engine::GameObject* go = UiObject(battle, "Menu");
  auto* menu = go->AddComponent<Menu>();
  engine::GameObject* entryObject = UiObject(battle, "Entry");
  entryObject->AddComponent<engine::Image>();
  auto* entry = entryObject->AddComponent<MenuEntry>();
  // With a single entry, 0 is the only valid index, and 1 and -1 are the nearest ones outside on
  // either side.
  menu->entries.emplace_back(entry);
  int clicked = -1, selected = -1;
  menu->ClickEvent.AddListener(&clicked, [&](int i) { clicked = i; });
  menu->SelectEvent.AddListener(&selected, [&](int i) { selected = i; });
  battle.Frames(1);

  engine::LogCapture capture;
  menu->Select(1);
  menu->SetProperties(-1, PowerupProperties(nullptr));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "Cannot select menu entry 1. Index out of bounds."));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "Cannot set property of entry -1. Index out of bounds."));
  menu->Select(0);
  EXPECT_EQ(selected, 0);
  // A click on the entry reaches the menu's listener with the entry's index, so listeners need not
  // know the entry itself.
  entry->onClick.Invoke();
  EXPECT_EQ(clicked, 0);
  // Locking the only entry leaves nothing to select, which is reported as -1 rather than by
  // falling back to a locked one.
  menu->Lock(0);
  EXPECT_EQ(menu->SelectFirstAvailable(), -1);
  menu->UnlockAll();
  EXPECT_EQ(menu->SelectFirstAvailable(), 0);
}

}  // namespace
}  // namespace corvel::UI
