/*
 * Checks how a difficulty level changes the spawners and the game, from the whole battle scene
 * down to single modifiers. The parameterized test sets a level in the loadout, runs one frame and
 * compares the spawners' and the controller's fields with a row of expected values. The other
 * tests build a small modifier list or a single modifier by hand, so their numbers don't depend on
 * the shipped content. The loadout outlives a test, so the parameterized fixture clears it
 * afterwards.
 */
#include <gtest/gtest.h>

#include "game/battle/game_controller.h"
#include "game/battle/game_timer.h"
#include "game/combat/spawning/boss_spawner.h"
#include "game/combat/spawning/difficulty_initializer.h"
#include "game/combat/spawning/difficulty_modifier.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/player/player_xp.h"
#include "game/progression/loadout/loadout.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/combat/spawning/spawning_fixture.h"

namespace corvel::test {
namespace {

// What the battle's spawners and game look like after a difficulty level.
struct Difficulty {
  int level;
  float health, spawnRate, speed, eliteHealth;
  int eliteDamage;
  float eliteSpeed, bossHealth;
  int bossDamage;
  float cooldownRate;
  int choices;
  float xpFromTen;
};

// The chosen level lives in the static Loadout, so without the clearing it would carry over into
// whichever test runs next in the same process.
class DifficultyTest : public ::testing::TestWithParam<Difficulty> {
 protected:
  void TearDown() override { Loadout::Clear(); }
};

// The shipped list, through the battle scene: the loadout's level is applied before the first
// frame, each level adding to every level below it.
TEST_P(DifficultyTest, BattleStartsWithEveryLevelUpToTheChosenOneApplied) {
  const Difficulty& d = GetParam();
  Core::test::BattleWorld battle;
  // Must come before the first frame, because that is when the level is read and applied. Setting
  // it after Frames() would leave the spawners at another level's numbers.
  Loadout::difficultyLevel = d.level;
  battle.Frames();
  auto* horde = battle.world.FindFirstOfType<HordeSpawner>();
  auto* boss = battle.world.FindFirstOfType<BossSpawner>();
  Core::GameController* game = battle.controller();
  ASSERT_TRUE(horde && boss && game);
  EXPECT_FLOAT_EQ(horde->healthMultiplier, d.health);
  EXPECT_FLOAT_EQ(horde->spawnRateMulitplier, d.spawnRate);
  EXPECT_FLOAT_EQ(horde->speedMultiplier, d.speed);
  EXPECT_FLOAT_EQ(horde->eliteHealthMultiplier, d.eliteHealth);
  EXPECT_EQ(horde->eliteDamage, d.eliteDamage);
  EXPECT_FLOAT_EQ(horde->eliteSpeedMultiplier, d.eliteSpeed);
  EXPECT_EQ(horde->enemyDamage, 1);  // the late damage waits for its time
  EXPECT_FLOAT_EQ(boss->healthMultiplier, d.bossHealth);
  EXPECT_EQ(boss->enemyDamage, d.bossDamage);
  EXPECT_FLOAT_EQ(boss->cooldownRate, d.cooldownRate);
  EXPECT_EQ(game->numPowerupChoices, d.choices);
  EXPECT_FLOAT_EQ(game->playerXP->xpMultiplier.Modify(10), d.xpFromTen);
}

// The values follow the field order of Difficulty, so a new field needs a value at the same place
// in each row. Rows hold running totals, not one level's own change: level 15 still carries the
// elite health of 1.5 already reached at level 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, DifficultyTest,
    ::testing::Values(Difficulty{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 10},
                      Difficulty{3, 1.25f, 2, 1, 1.5f, 1, 1, 1, 1, 1, 5, 10},
                      Difficulty{15, 1.5f, 3, 1.2f, 1.5f, 2, 1.3f, 1.5f, 2, 1.25f, 3, 9},
                      // Beyond the list: clamped to its last level.
                      Difficulty{40, 1.5f, 3, 1.2f, 1.5f, 2, 1.3f, 1.5f, 2, 1.25f, 3, 9}));

// Levels are indices into the list and include their own entry: level 0 applies the first
// modifier, 1 + 0.5 = 1.5, and only a negative level leaves the spawner alone.
TEST(DifficultyInitializerTest, NegativeLevelAppliesNothing) {
  SpawningWorld w;
  HordeSpawner* horde = w.Horde();
  SmallEnemyHPModifier plain;
  plain.additionalHPPercent = 0.5f;
  DifficultyModList list;
  list.mods.emplace_back(&plain, "Plain");
  auto* init = w.Make<DifficultyInitializer>("Difficulty", [&](DifficultyInitializer& d) {
    d.hordeSpawner = horde;
    d.modList.Set(&list, "List");
  });
  init->ApplyDifficulty(-1);
  EXPECT_FLOAT_EQ(horde->healthMultiplier, 1);
  init->ApplyDifficulty(0);
  EXPECT_FLOAT_EQ(horde->healthMultiplier, 1.5f);
}

TEST(EnemyDamageModifierAfterTimeTest, OnlyMonstersPlacedInTheLastMinutesHitHarder) {
  SpawningWorld w;
  w.Pool(w.MonsterTemplate("M"));
  w.Make<Core::GameTimer>("GameTimer", [](Core::GameTimer& t) { t.timeLimit = 600; });
  HordeSpawner* horde = w.Horde();
  EnemyDamageModifierAfterTime late;
  late.additionalDamage = 1;
  late.timeRemainingToActivate = 120;
  // Called at the start of the game, this only arms the change; enemyDamage stays 1 until the
  // timer gets there.
  late.ModifyHordeSpawner(*horde);

  w.Seconds(479.9);
  EXPECT_EQ(horde->enemyDamage, 1);
  horde->Spawn("M", 1, false);
  horde->Spawn("M", 1, true);
  w.Seconds(0.2);
  EXPECT_EQ(horde->enemyDamage, 2);
  horde->Spawn("M", 1, false);
  std::vector<engine::GameObject*> taken = w.Taken("M");
  ASSERT_EQ(taken.size(), 3u);
  // Damage is fixed when a monster is placed. This one was already out when the spawner's damage
  // rose to 2, and it keeps its 1.
  EXPECT_EQ(taken[0]->GetComponent<AIComponent>()->damageToPlayer, 1);
  EXPECT_EQ(taken[1]->GetComponent<AIComponent>()->damageToPlayer, 1);  // elites keep theirs
  EXPECT_EQ(taken[2]->GetComponent<AIComponent>()->damageToPlayer, 2);
}

}  // namespace
}  // namespace corvel::test
