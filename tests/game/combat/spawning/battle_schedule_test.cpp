#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/game_controller.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/core/object_pooler.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "tests/game/battle/battle_fixture.h"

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

}  // namespace
}  // namespace corvel::test
