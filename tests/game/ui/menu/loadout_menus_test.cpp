/*
 * Plays mouse, keys and pads over the title's loadout and mode panels and compares what they show
 * with the hero, gun and map data behind their lists. Each test makes its own LoadoutPanels, which
 * stores the remembered indices before the panels exist, so the lists open on that choice. Input
 * goes through the fixture's script or a MenuDriver. Results are read from the panels and, for
 * guns and difficulty, from the static Loadout, which the fixture clears at both ends so that no
 * choice reaches the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/save/save_data.h"
#include "game/progression/unlock/unlockables_manager.h"
#include "game/title/difficulty_controller.h"
#include "game/ui/menu/loadout_menus.h"
#include "game/ui/menu/ui_behaviours.h"
#include "tests/game/battle/menu_driver.h"
#include "tests/game/ui/menu/loadout_panels_fixture.h"

namespace corvel::UI {
namespace {

using test::LoadoutPanels;

// What the hero description shows, against the hero's own data.
void ExpectDescribes(LoadoutPanels& panels, const CharacterData& hero) {
  // Sprites are compared by pointer, so the panel has to show the very asset the hero refers to
  // and not one that merely looks the same.
  EXPECT_EQ(panels.InLoadout<engine::Image>("CharacterDescription/Portrait")->sprite.Get(),
            hero.portrait.Get());
  EXPECT_EQ(panels.InLoadout<engine::Text>("CharacterDescription/Name")->text, hero.nameString());
  EXPECT_EQ(panels.InLoadout<engine::Text>("CharacterDescription/Health")->text,
            std::to_string(hero.startHP));
  EXPECT_EQ(panels.InLoadout<engine::Text>("CharacterDescription/Description")->text,
            hero.description());
}

TEST(CharacterDescription, ShowsTheHoveredHerosPortraitNameHitPointsAndDescription) {
  LoadoutPanels panels({.characterIndex = 1});
  panels.Show(panels.loadout);
  auto* menu = panels.InLoadout<CharacterMenu>("CharacterMenu");
  // Stops the test on a wrong count, because entries[1] below needs a second entry to exist.
  ASSERT_EQ(menu->entries.size(), 7u);
  const CharacterData* toggled = menu->toggledData();
  ASSERT_NE(toggled, nullptr);
  EXPECT_EQ(toggled, menu->entries[1]->data());
  ExpectDescribes(panels, *toggled);

  for (const auto& entry : menu->entries) {
    const CharacterData* hero = entry->data();
    ASSERT_NE(hero, nullptr);
    SCOPED_TRACE(hero->name());
    EXPECT_FALSE(hero->nameString().empty());
    EXPECT_FALSE(hero->description().empty());
    EXPECT_EQ(
        panels.InLoadout<engine::Image>("CharacterMenu/" + hero->name() + "/Picture")->sprite.Get(),
        hero->portrait.Get());
    // The mouse rests on the entry without a click. Play then runs frames until the move has been
    // handled, so the description has had time to follow.
    panels.script().MoveMouse(LoadoutPanels::Middle(entry->gameObject()));
    panels.Play();
    ExpectDescribes(panels, *hero);
  }
  // This point by the screen's corner is off the entries, so the hover ends. The description has
  // to fall back to the toggled hero, which hovering must have left as it was.
  panels.script().MoveMouse({2, 2});
  panels.Play();
  ExpectDescribes(panels, *toggled);
}

TEST(LoadoutPanel, KeysAndPadsMoveOverTheListsAndTheLoadoutFollowsTheHighlight) {
  for (const Core::test::MenuDevice& device : Core::test::kMenuDevices) {
    SCOPED_TRACE(device.name);
    LoadoutPanels panels;
    // Both unlockers get seven flags set to true, so the step to another gun below does not depend
    // on what a save has unlocked.
    UnlockData all(7);
    all.unlocks.assign(7, true);
    panels.InLoadout<UnlockablesManager>("CharacterUnlocker")->LoadData(all);
    panels.InLoadout<UnlockablesManager>("GunUnlocker")->LoadData(all);
    int backs = 0;
    panels.InLoadout<engine::Button>("BackButton")->onClick.AddListener(&backs, [&backs] {
      ++backs;
    });
    Core::test::MenuDriver menu(panels, device);
    panels.Show(panels.loadout);
    EXPECT_EQ(menu.Selected(), "LoadoutPanel/PlayButton");

    menu.Up();
    menu.Left();
    const std::string selected = menu.Selected();
    // A match at position 0 makes this a prefix test. It also has to stop the test, because the
    // next line cuts a prefix of that length off the path.
    ASSERT_EQ(selected.rfind("LoadoutPanel/GunMenu/", 0), 0u) << selected;
    // sizeof counts the literal's closing null, 12 + 1 = 13, and so drops the slash too:
    // "LoadoutPanel/GunMenu/X" becomes "GunMenu/X", the relative path InLoadout takes.
    auto* entry = panels.InLoadout<GunEntry>(selected.substr(sizeof("LoadoutPanel")));
    // No confirm was sent. Reaching the entry is enough to toggle it and to set both the gun and
    // its index in Loadout.
    EXPECT_TRUE(entry->GetComponent<engine::Toggle>()->isOn());
    EXPECT_NE(entry->data(), LoadoutPanels::Data<Player::GunData>("RevolverData"));
    EXPECT_EQ(Loadout::GunSelection, entry->data());
    EXPECT_EQ(Loadout::GunIndex, entry->index);
    EXPECT_EQ(panels.InLoadout<engine::Text>("GunDescription/Name")->text,
              entry->data()->nameString());

    menu.Back();
    EXPECT_EQ(backs, 1);
  }
}

TEST(ModeSelectPanel, StartsOnTheRememberedMapShownToggledAndPadsStepTheDifficulty) {
  LoadoutPanels panels({.mapIndex = 1});
  auto* maps = panels.InMode<GameModeMenu>("GameModeMenu");
  ASSERT_GE(maps->entries.size(), 2u);
  const MapData* remembered = maps->entries[1]->data();
  EXPECT_EQ(maps->toggledData(), remembered);
  EXPECT_EQ(panels.InMode<engine::Text>("MapDescription")->text, remembered->description());
  // The toggled map wears its colour from the first frame; the others keep theirs.
  auto tint = [&](int i) -> engine::Color {
    auto* follower = maps->entries[i]->GetComponent<ColorTintOnToggle>();
    return follower && follower->targetGraphic.Get() ? follower->targetGraphic->color
                                                     : engine::Color::White();
  };
  const engine::Color on = tint(1);
  const engine::Color off = tint(0);
  // tint gives white when an entry has no follower or target, so two missing tints would be equal.
  // This check rules that out and gives the comparisons after the switch their meaning.
  EXPECT_FALSE(on == off);
  // Only the first toggle is set here. The second has to go off by itself, and the tints are read
  // with no frame in between.
  maps->toggles[0]->SetIsOn(true);
  EXPECT_TRUE(tint(0) == on);
  EXPECT_TRUE(tint(1) == off);
  // Each card shows a tile of its own map's ground.
  for (const auto& entry : maps->entries) {
    const MapData* map = entry->data();
    ASSERT_NE(map, nullptr);
    SCOPED_TRACE(map->name());
    ASSERT_NE(map->ground.tileSprite.Get(), nullptr);
    EXPECT_EQ(entry->GetComponent<MapEntry>()->picture->sprite.Get(), map->ground.tileSprite.Get());
  }

  auto* difficulty = panels.InMode<TitleScreen::DifficultyController>("Difficulty");
  difficulty->Init(2);
  Core::test::MenuDriver pad(panels, Core::test::kMenuDevices[2]);
  panels.Show(panels.mode);
  EXPECT_EQ(pad.Selected(), "ModeSelectPanel/StartButton");
  pad.Up();
  ASSERT_EQ(pad.Selected(), "ModeSelectPanel/Difficulty/Harder");
  // Three confirms on the Harder button have to end at 2, the number given to Init above, without
  // passing it.
  pad.Confirm();
  pad.Confirm();
  pad.Confirm();
  EXPECT_EQ(Loadout::difficultyLevel, 2);
}

}  // namespace
}  // namespace corvel::UI
