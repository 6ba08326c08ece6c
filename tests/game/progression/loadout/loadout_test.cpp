/*
 * Checks that a map, hero and gun chosen by name reach a running battle, and that defaults apply
 * without a choice. SelectByNames stores its picks in static selections and the battle has taken
 * them up once its first frames have run, so tests select after building the BattleWorld and
 * before calling Frames. Results are compared with the data assets themselves, looked up by name.
 */
#include "game/progression/loadout/loadout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/asset_database.h"
#include "game/battle/game_timer.h"
#include "game/combat/spawning/boss_spawner.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/loadout/map_initializer.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::test {
namespace {

class LoadoutTest : public ::testing::Test {
 protected:
  // Selections outlive the battle, so a choice left here would change the map, hero or gun of the
  // next test.
  void TearDown() override { Loadout::Clear(); }

  template <class T>
  T* Asset(const char* name) {
    // Found by name first and checked by type before the cast, since assets of different kinds
    // share the lookup; a missing asset or one of another kind gives null.
    auto* asset = engine::Assets().Find<engine::DataAsset>(name);
    return asset && asset->GetType().IsA(T::StaticType()) ? static_cast<T*>(asset) : nullptr;
  }
};

TEST_F(LoadoutTest, WithoutASelectedMapTheBattlePlaysTheDefaultMap) {
  Core::test::BattleWorld battle;
  battle.Frames();
  auto* init = battle.world.FindFirstOfType<MapInitializer>();
  ASSERT_NE(init, nullptr);
  const MapData* ashen = Asset<MapData>("AshenMoor");
  ASSERT_NE(ashen, nullptr);
  EXPECT_EQ(init->map(), ashen);
  // 1200 here against 300 for TrainingYard below, so the limit tells which map was played.
  EXPECT_FLOAT_EQ(Core::GameTimer::SharedInstance->timeLimit, 1200);
  EXPECT_EQ(battle.world.FindFirstOfType<HordeSpawner>()->spawnSessions().size(),
            ashen->spawnSessions.size());
  EXPECT_EQ(battle.world.FindFirstOfType<BossSpawner>()->bossSpawns().size(), 1u);
}

TEST_F(LoadoutTest, SelectedMapGivesTheSchedulesAndTheTimeLimit) {
  Core::test::BattleWorld battle;
  ASSERT_EQ(SelectByNames({"TrainingYard", "", ""}), "");
  battle.Frames();
  const MapData* yard = Asset<MapData>("TrainingYard");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(SelectedMap::MapData, yard);
  EXPECT_TRUE(yard->achievementsDisabled);
  EXPECT_FLOAT_EQ(Core::GameTimer::SharedInstance->timeLimit, 300);
  const auto& sessions = battle.world.FindFirstOfType<HordeSpawner>()->spawnSessions();
  // Sizes must agree before the loop indexes both lists; the tags then show the same sessions in
  // the same order.
  ASSERT_EQ(sessions.size(), yard->spawnSessions.size());
  for (size_t i = 0; i < sessions.size(); ++i) {
    EXPECT_EQ(sessions[i].objectPoolTag, yard->spawnSessions[i].objectPoolTag);
  }
}

TEST_F(LoadoutTest, ChosenHeroAndGunReachTheHero) {
  Core::test::BattleWorld battle;
  ASSERT_EQ(SelectByNames({"", "ShotgunData", "Mirel"}), "");
  battle.Frames();
  Player::PlayerController* hero = Player::PlayerController::Instance;
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->loadedCharacter.Get(), Asset<CharacterData>("Mirel"));
  auto* gun = battle.world.FindFirstOfType<Player::Gun>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->gunData(), Asset<Player::GunData>("ShotgunData"));
}

TEST_F(LoadoutTest, WithoutAChosenGunTheGunLoadsItsDefault) {
  Core::test::BattleWorld battle;
  battle.Frames();
  auto* gun = battle.world.FindFirstOfType<Player::Gun>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->gunData(), gun->defaultGun.Get());
}

TEST_F(LoadoutTest, UnknownNameIsRefusedListingTheKnownOnesAndNothingIsChosen) {
  Core::test::BattleWorld battle;
  // The second case has a valid map next to an unknown hero: a refused call must leave no
  // selection behind, not even for the name that was found.
  struct Case {
    LoadoutNames names;
    std::string message;
  } cases[] = {
      {{"Moon", "", ""}, "there is no map named 'Moon' (known: AshenMoor, TrainingYard)"},
      {{"TrainingYard", "", "Nobody"}, "there is no hero named 'Nobody' (known: Mirel"},
      // A data asset of another kind is not a gun.
      {{"", "AshenMoor", ""}, "there is no gun named 'AshenMoor' (known: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string error = SelectByNames(c.names);
    // Messages are compared by their start, because the list of known names may go on.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    EXPECT_EQ(SelectedMap::MapData, nullptr);
    EXPECT_EQ(Loadout::CharacterSelection, nullptr);
    EXPECT_EQ(Loadout::GunSelection, nullptr);
  }
  EXPECT_NE(SelectByNames({"", "Laser", ""}).find("RevolverData"), std::string::npos);
}

}  // namespace
}  // namespace corvel::test
