#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "game/player/character_data.h"
#include "game/ui/menu/loadout_menus.h"
#include "tests/game/ui/menu/loadout_panels_fixture.h"

namespace corvel::UI {
namespace {

using test::LoadoutPanels;

// What the hero description shows, against the hero's own data.
void ExpectDescribes(LoadoutPanels& panels, const CharacterData& hero) {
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
    panels.script().MoveMouse(LoadoutPanels::Middle(entry->gameObject()));
    panels.Play();
    ExpectDescribes(panels, *hero);
  }
  panels.script().MoveMouse({2, 2});
  panels.Play();
  ExpectDescribes(panels, *toggled);
}

}  // namespace
}  // namespace corvel::UI
