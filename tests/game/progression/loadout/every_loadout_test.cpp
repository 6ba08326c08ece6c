#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/fog.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/game_timer.h"
#include "game/player/ammo.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/every_asset.h"

namespace corvel::test {
namespace {

using Core::test::BattleWorld;

// A finger on the right half of the 1280 x 720 screen: the hero aims and fires.
constexpr engine::Vec2 kFiringTouch{1000, 300};

// Every hero with every gun on every map, as the content has them, each a battle loaded afresh as
// a retry loads it: the opening reaches the fight, the hero fires its gun for two seconds, the
// chosen hero, gun and map are the ones in play, and nothing is logged as an error.
TEST(EveryLoadout, EveryHeroWithEveryGunOnEveryMapStartsABattleWithoutErrors) {
  BattleWorld battle;  // loads the content
  const std::vector<CharacterData*> heroes = EveryAsset<CharacterData>();
  const std::vector<Player::GunData*> guns = EveryAsset<Player::GunData>();
  const std::vector<MapData*> maps = EveryAsset<MapData>();
  ASSERT_FALSE(heroes.empty());
  ASSERT_FALSE(guns.empty());
  ASSERT_FALSE(maps.empty());
  for (const MapData* map : maps) {
    for (CharacterData* hero : heroes) {
      for (Player::GunData* gun : guns) {
        SCOPED_TRACE(hero->name() + " with " + gun->name() + " on " + map->name());
        engine::LogCapture log;
        Loadout::CharacterSelection = hero;
        Loadout::GunSelection = gun;
        SelectedMap::MapData = map;
        battle.world.LoadScene("Battle");
        battle.world.FlushEndOfFrame();
        battle.StartCombat();

        Player::PlayerController* player = Player::PlayerController::Instance;
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->loadedCharacter.Get(), hero);
        auto* held = battle.world.FindFirstOfType<Player::Gun>();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->gunData(), gun);
        EXPECT_FLOAT_EQ(Core::GameTimer::SharedInstance->timeLimit, map->timeLimit);
        engine::GameObject* tile = battle.Find("Ground/Tile0");
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetComponent<engine::SpriteRenderer>()->sprite.Get(),
                  map->ground.tileSprite.Get());

        const Player::Ammo* ammo = player->ammo.Get();
        ASSERT_NE(ammo, nullptr);
        int lowest = ammo->amount;
        battle.script().TouchDown(1, kFiringTouch);
        for (int frame = 0; frame < 2 * 60; ++frame) {
          battle.Frames();
          lowest = std::min(lowest, ammo->amount);
        }
        battle.script().TouchUp(1);
        battle.Frames();
        EXPECT_LT(lowest, ammo->maxAmmo()) << "the gun never fired";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        for (const engine::LogLine& line : log.Lines()) {
          if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.message;
        }
      }
    }
  }
  Loadout::Clear();
}

}  // namespace
}  // namespace corvel::test
