/*
 * Checks how unlock flags turn into the state of the loadout screen's hero and gun lists. Each
 * test builds its own LoadoutPanels, passes an UnlockData to a list's UnlockablesManager, lets the
 * screen update, and then compares the toggles and labels with the static Loadout choice and the
 * stored preference. A hero's position in kHeroes ties these together: the same index picks the
 * toggle, the save flag and the CharacterIndex value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/unlock/unlockable.h"
#include "game/progression/unlock/unlockables_manager.h"
#include "game/ui/menu/loadout_menus.h"
#include "tests/game/ui/menu/loadout_panels_fixture.h"

namespace corvel {
namespace {

using UI::test::LoadoutPanels;

// The hero list in its authored order, which is the order of the flags in the save.
const char* const kHeroes[] = {"Mirel", "Kestra", "Velka", "Oriel", "Juniper", "Rook", "Brenna"};
// Must equal the length of kHeroes, since the loops below index that array up to this count. It is
// also the number of flags expected in a written save.
constexpr int kHeroCount = 7;

// Returns the first toggle that is on, or -1 when none is, which no case expects. A second toggle
// that is also on would go unnoticed.
int ToggledIndex(const UI::CharacterMenu& menu) {
  for (size_t i = 0; i < menu.toggles.size(); ++i) {
    if (menu.toggles[i]->isOn()) return static_cast<int>(i);
  }
  return -1;
}

std::string HeroPath(int i) { return std::string("CharacterMenu/") + kHeroes[i]; }

struct LoadCase {
  const char* what;
  int remembered;           // CharacterIndex in the preferences; -1: none
  // May be shorter than the hero list; heroes past its end count as locked. With {true, true},
  // heroes 2 to 6 are locked.
  std::vector<bool> saved;  // characterUnlocks of the save
  int mirelPrice;           // 0 as shipped; above 0 makes the first entry lockable
  int expected;             // the hero shown and chosen afterwards
};

// Each case pairs a remembered index with saved flags. In the fourth, hero 3 is remembered but
// locked, hero 0 costs 100 and has no flag, and hero 1 has none either, so the choice falls to
// hero 2.
TEST(UnlockablesManager, LoadingUnlocksSelectsNothingAndTheLoadoutFollowsTheShownEntry) {
  const LoadCase cases[] = {
      {"a later unlocked hero does not take the selection",
       0,
       {true, false, true, false, false, false, true},
       0,
       0},
      {"the remembered unlocked hero stays chosen", 2, {false, false, true}, 0, 2},
      {"a remembered locked hero falls back to the first unlocked", 3, {false, false, true}, 0, 0},
      {"...which need not be the first entry", 3, {false, false, true, false, false, true}, 100, 2},
      {"a remembered index beyond the list", 9, {true, true}, 0, 0},
      {"no save at all: the free hero", 4, {}, 0, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoadoutPanels panels({.characterIndex = c.remembered});
    auto* menu = panels.InLoadout<UI::CharacterMenu>("CharacterMenu");
    auto* unlocker = panels.InLoadout<UnlockablesManager>("CharacterUnlocker");
    // The price is set before LoadData, so the load already meets a first entry that can be
    // locked.
    panels.InLoadout<Unlockable>(HeroPath(0))->unlockCost = c.mirelPrice;
    UnlockData saved;
    saved.unlocks = c.saved;
    unlocker->LoadData(saved);
    panels.Frames(1);

    auto* expected = LoadoutPanels::Data<CharacterData>(kHeroes[c.expected]);
    EXPECT_EQ(ToggledIndex(*menu), c.expected);
    EXPECT_EQ(Loadout::CharacterSelection, expected);
    EXPECT_EQ(Loadout::CharacterIndex, c.expected);
    // The default of -1 matches no expected index, so a preference that was never written fails
    // here.
    EXPECT_EQ(engine::Preferences::Shared().GetInt("CharacterIndex", -1), c.expected);
    EXPECT_EQ(panels.InLoadout<engine::Text>("CharacterDescription/Name")->text,
              expected->nameString());
    EXPECT_TRUE(unlocker->toggledUnlocked());

    // The next save holds one flag per hero, the free one always unlocked.
    UnlockData written = unlocker->unlockData();
    // Stops the test on a wrong size, because the loop below reads kHeroCount flags and would run
    // past a shorter vector.
    ASSERT_EQ(written.unlocks.size(), static_cast<size_t>(kHeroCount));
    for (int i = 0; i < kHeroCount; ++i) {
      const bool free = i == 0 && c.mirelPrice == 0;
      // The size test comes first because saved can be short or empty, and indexing beyond it
      // would be undefined.
      const bool flagged = i < static_cast<int>(c.saved.size()) && c.saved[i];
      EXPECT_EQ(written.unlocks[i], free || flagged) << kHeroes[i];
    }
  }
}

TEST(Unlockable, LockedEntriesShowTheirPriceAndCannotBePlayedOrBoughtYet) {
  LoadoutPanels panels;
  auto* unlocker = panels.InLoadout<UnlockablesManager>("CharacterUnlocker");
  // With no flags at all, only the entry with a price of 0 is open, which is why the loop expects
  // every index above 0 to be locked.
  unlocker->LoadData(UnlockData());
  panels.Frames(1);
  const engine::Material* lockedLook = LoadoutPanels::Data<engine::Material>("LockedPicture");
  // With a null material here, the comparison in the loop would look for pictures without a
  // material instead of the locked look.
  ASSERT_NE(lockedLook, nullptr);

  for (int i = 0; i < kHeroCount; ++i) {
    SCOPED_TRACE(kHeroes[i]);
    auto* entry = panels.InLoadout<Unlockable>(HeroPath(i));
    auto* price = panels.InLoadout<engine::Text>(HeroPath(i) + "/Price");
    auto* picture = panels.InLoadout<engine::Image>(HeroPath(i) + "/Picture");
    const bool locked = i > 0;
    EXPECT_EQ(entry->IsLocked(), locked);
    EXPECT_EQ(entry->unlockCost > 0, locked);
    EXPECT_EQ(panels.InLoadout<engine::Image>(HeroPath(i) + "/Lock")->enabled(), locked);
    EXPECT_EQ(price->enabled(), locked);
    EXPECT_EQ(picture->material.Get() == lockedLook, locked);
    if (locked) {
      EXPECT_EQ(price->text, std::to_string(entry->unlockCost));
    }
  }

  // Highlighting a locked hero (a click, or keys through its ToggleOnSelect) shows its price on
  // the list's buy button, keeps the last playable hero as the choice and closes Play.
  engine::GameObject* buy = panels.loadout->transform().Find("CharacterUnlockButton")->gameObject();
  auto* play = panels.InLoadout<engine::Button>("PlayButton");
  EXPECT_FALSE(buy->activeSelf());
  panels.InLoadout<engine::Toggle>(HeroPath(2))->SetIsOn(true);
  panels.Frames(1);
  EXPECT_TRUE(buy->activeSelf());
  EXPECT_EQ(panels.InLoadout<engine::Text>("CharacterUnlockButton/Cost")->text,
            std::to_string(panels.InLoadout<Unlockable>(HeroPath(2))->unlockCost));
  // The button appears with the price but does not take input.
  EXPECT_FALSE(buy->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(Loadout::CharacterSelection, LoadoutPanels::Data<CharacterData>("Mirel"));
  EXPECT_FALSE(unlocker->toggledUnlocked());
  EXPECT_FALSE(play->interactable());

  // Going back to the free hero must undo both effects: the buy button hides and Play opens again.
  panels.InLoadout<engine::Toggle>(HeroPath(0))->SetIsOn(true);
  panels.Frames(1);
  EXPECT_FALSE(buy->activeSelf());
  EXPECT_TRUE(play->interactable());
}

TEST(Unlockable, PressingOrHighlightingAnUnlockedEntryChoosesIt) {
  LoadoutPanels panels;
  panels.InLoadout<UnlockablesManager>("GunUnlocker")->LoadData(UnlockData());
  // Built with a count so that unlocks has an element 4 to set.
  UnlockData heroes(kHeroCount);
  heroes.unlocks[4] = true;
  panels.InLoadout<UnlockablesManager>("CharacterUnlocker")->LoadData(heroes);
  // This test uses real clicks rather than SetIsOn, so the panel is shown first.
  panels.Show(panels.loadout);

  panels.Click(panels.loadout->transform().Find(HeroPath(4))->gameObject());
  EXPECT_EQ(Loadout::CharacterSelection, LoadoutPanels::Data<CharacterData>("Juniper"));
  EXPECT_EQ(Loadout::CharacterIndex, 4);
  EXPECT_EQ(engine::Preferences::Shared().GetInt("CharacterIndex", -1), 4);

  // The locked shotgun, clicked: shown with its price, not chosen.
  panels.Click(panels.loadout->transform().Find("GunMenu/ShotgunData")->gameObject());
  EXPECT_EQ(Loadout::GunSelection, LoadoutPanels::Data<Player::GunData>("RevolverData"));
  // Juniper is still a playable choice, so the highlighted locked gun alone is enough to close
  // Play.
  EXPECT_FALSE(panels.InLoadout<engine::Button>("PlayButton")->interactable());
}

}  // namespace
}  // namespace corvel
