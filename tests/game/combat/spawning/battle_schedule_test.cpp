#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/battle/game_controller.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/core/object_pooler.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/every_asset.h"

namespace corvel::test {
namespace {

// Ashen Moor, the default map, in the real battle scene: the first minute is a trickle of Husks
// from all around the hero, and nothing else yet.
TEST(BattleScheduleTest, AshenMoorOpensWithATrickleOfHusksAroundTheHero) {
  Core::test::BattleWorld battle;
  battle.Seconds(10);
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  ASSERT_NE(pooler, nullptr);
  // Two every two seconds from the start.
  const int husks = pooler->GetPoolActiveCount("Husk");
  EXPECT_GT(husks, 0);
  EXPECT_LE(husks, 12);
  for (const char* later : {"Shade", "Wraith", "Brute", "Reliquary", "HollowKing"}) {
    EXPECT_EQ(pooler->GetPoolActiveCount(later), 0) << later;
  }
  auto* horde = battle.world.FindFirstOfType<HordeSpawner>();
  ASSERT_NE(horde, nullptr);
  EXPECT_EQ(horde->activeSpawners(), std::vector<int>{0});
}

// A schedule's faults show only when their entry's window opens, often minutes into a run, so
// every map's whole schedule is checked against the battle here: each entry asks for a pool the
// battle has, opens within the map's time and asks again after a pause; each map has elite
// entries, and its bosses arrive before the time runs out.
TEST(BattleScheduleTest, EveryMapsScheduleFitsTheBattleAndItsTime) {
  Core::test::BattleWorld battle;
  battle.Frames();
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  ASSERT_NE(pooler, nullptr);
  const std::vector<MapData*> maps = EveryAsset<MapData>();
  ASSERT_FALSE(maps.empty());
  for (const MapData* map : maps) {
    SCOPED_TRACE(map->name());
    ASSERT_FALSE(map->spawnSessions.empty());
    bool elites = false;
    for (const SpawnSession& entry : map->spawnSessions) {
      SCOPED_TRACE(entry.objectPoolTag + " from " +
                   std::to_string(static_cast<int>(entry.startTime)) + " s");
      EXPECT_NE(pooler->FindItem(entry.objectPoolTag), nullptr);
      EXPECT_GE(entry.startTime, 0);
      EXPECT_LT(entry.startTime, map->timeLimit);
      EXPECT_GT(entry.duration, 0);
      EXPECT_GT(entry.spawnCooldown, 0);
      EXPECT_GT(entry.numPerSpawn, 0);
      EXPECT_GT(entry.maximum, 0);
      elites = elites || entry.isElite;
    }
    EXPECT_TRUE(elites);
    for (const BossSpawn& boss : map->bossSpawns) {
      EXPECT_TRUE(boss.bossTemplate) << boss.bossTemplate.name();
      EXPECT_LT(boss.timeToSpawn, map->timeLimit) << boss.bossTemplate.name();
    }
  }
}

}  // namespace
}  // namespace corvel::test
