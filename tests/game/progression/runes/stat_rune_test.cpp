/*
 * Checks how runes change the hero's stats, both for runes selected before a battle and for runes
 * attached while it runs. Select fills the loadout and must come before the first battle frames,
 * which apply it; Attach needs a hero, so it comes after them. The tests then move the hero's hit
 * points with HPChange or read the stats directly, with a base maximum of 5. Levels and selection
 * live outside the battle, so the fixture clears them after a test.
 */
#include "game/progression/runes/stat_rune.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "game/core/stats_holder.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/runes/rune_data.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::test {
namespace {

using RuneSystem::RuneData;

RuneData* RuneAsset(const char* name) {
  auto* asset = engine::Assets().Find<engine::DataAsset>(name);
  // The type is checked before the cast because the lookup is for any data asset of that name; a
  // missing name or another type gives null.
  return asset && asset->GetType().IsA(RuneData::StaticType()) ? static_cast<RuneData*>(asset)
                                                               : nullptr;
}

class StatRuneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Levels go back to 0 before Clear, because the selection is what leads to the assets that
    // were changed.
    for (RuneData* rune : Loadout::RuneSelection) rune->level = 0;
    Loadout::Clear();
  }

  // Picks the named runes at these levels, as the title's rune trees would.
  void Select(std::vector<std::pair<const char*, int>> runes) {
    for (auto [name, level] : runes) {
      RuneData* rune = RuneAsset(name);
      // A failed ASSERT leaves Select but not the calling test, which then runs on with the runes
      // added so far.
      ASSERT_NE(rune, nullptr) << name;
      rune->level = level;
      Loadout::RuneSelection.push_back(rune);
    }
  }

  // A rune of class T with these changes attached to the hero of a running battle.
  template <class T>
  T* Attach(Core::test::BattleWorld& battle, std::vector<StatChange> changes, int level) {
    engine::GameObject* go = battle.world.CreateObject("TestRune");
    T* rune = go->AddComponent<T>();
    rune->statChanges = std::move(changes);
    rune->Attach(*Player::PlayerController::Instance, level);
    return rune;
  }
};

TEST_F(StatRuneTest, TheSelectionIsAppliedUnderTheHeroInOrderAtBattleStart) {
  Core::test::BattleWorld battle;
  Select({{"Edge", 2}, {"Bulwark", 3}});
  battle.Frames();
  Player::PlayerController* hero = Player::PlayerController::Instance;
  ASSERT_NE(hero, nullptr);
  EXPECT_FLOAT_EQ(hero->stats[StatType::BulletDamage].multiplierBonus(), 0.1f);
  EXPECT_EQ(hero->stats[StatType::MaxHP].flatBonus(), 3);
  // 5 + 3 levels of 1 = 8, and the current hit points rise along with the maximum.
  EXPECT_EQ(hero->playerHealth->maxHP(), 8);
  EXPECT_EQ(hero->playerHealth->HP, 8);
  std::vector<std::string> names;
  for (engine::Transform* child : hero->transform().children()) {
    if (child->gameObject()->GetComponent<RuneSystem::Rune>()) {
      names.push_back(child->gameObject()->name());
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"RuneEdge", "RuneBulwark"}));
}

TEST_F(StatRuneTest, LevelZeroAppliesNothing) {
  Core::test::BattleWorld battle;
  Select({{"Bulwark", 0}});
  battle.Frames();
  EXPECT_EQ(Player::PlayerController::Instance->playerHealth->maxHP(), 5);
  EXPECT_EQ(Player::PlayerController::Instance->stats[StatType::MaxHP].flatBonus(), 0);
}

TEST_F(StatRuneTest, MaximumHitPointsNeverDropBelowOne) {
  Core::test::BattleWorld battle;
  battle.Frames();
  // 4 levels of -2 make -8, and 5 - 8 = -3 is held at 1 for the maximum and the current value.
  Attach<RuneSystem::StatRune>(battle,
                               {{.type = StatType::MaxHP, .isFlatMod = true, .flatValue = -2}}, 4);
  const Player::Health& health = *Player::PlayerController::Instance->playerHealth;
  EXPECT_EQ(health.maxHP(), 1);
  EXPECT_EQ(health.HP, 1);
}

TEST_F(StatRuneTest, ThresholdStatsAreOnAtOrBelowHalfAndOffAbove) {
  Core::test::BattleWorld battle;
  Select({{"Threshold", 2}});
  battle.Frames();
  Player::PlayerController* hero = Player::PlayerController::Instance;
  Player::Health& health = *hero->playerHealth;
  // A reference, so the loop reads the live stat after each change.
  const StatMod& fireRate = hero->stats[StatType::FireRate];
  ASSERT_EQ(health.maxHP(), 5);
  EXPECT_FLOAT_EQ(fireRate.multiplierBonus(), 0);
  struct Step {
    int change;
    float bonus;
  };
  // 5 -> 4 (above 2), 4 -> 2 (at half: on), 2 -> 1 (stays on once), 1 -> 3 (off), 3 -> 5 (off).
  for (Step s : {Step{-1, 0}, Step{-2, 0.16f}, Step{-1, 0.16f}, Step{2, 0}, Step{2, 0}}) {
    // A step builds on the hit points left by the one before, so their order matters.
    health.HPChange(s.change);
    EXPECT_NEAR(fireRate.multiplierBonus(), s.bonus, 1e-6f) << "HP " << health.HP;
  }
}

TEST_F(StatRuneTest, ThresholdWithAMaxHPEntryDoesNotDrainTheMaximum) {
  Core::test::BattleWorld battle;
  battle.Frames();
  auto* rune = Attach<RuneSystem::HPThresholdStatRune>(
      battle, {{.type = StatType::MaxHP, .isFlatMod = true, .flatValue = 2}}, 1);
  Player::PlayerController* hero = Player::PlayerController::Instance;
  Player::Health& health = *hero->playerHealth;
  // 2 of 5 switches it on; the raised maximum heals to 4 of 7, above half, which switches it off
  // again from inside the change. It settles instead of draining the maximum to 0.
  health.HPChange(-3);
  EXPECT_EQ(health.maxHP(), 5);
  EXPECT_EQ(health.HP, 4);
  // After the switch-off 4 of 5 is still above half, so off is the state that holds.
  EXPECT_FALSE(rune->statsActive);
  EXPECT_EQ(hero->stats[StatType::MaxHP].flatBonus(), 0);
  // 1 of 5: on, and 3 of 7 stays at half.
  health.HPChange(-3);
  EXPECT_EQ(health.maxHP(), 7);
  EXPECT_EQ(health.HP, 3);
  EXPECT_TRUE(rune->statsActive);
}

TEST_F(StatRuneTest, ReductionsAreTakenBackExactly) {
  Core::test::BattleWorld battle;
  battle.Frames();
  Attach<RuneSystem::HPThresholdStatRune>(battle, {{.type = StatType::ReloadRate, .value = -0.2f}},
                                          3);
  Player::Health& health = *Player::PlayerController::Instance->playerHealth;
  const StatMod& reload = Player::PlayerController::Instance->stats[StatType::ReloadRate];
  health.HPChange(-4);
  // Reductions multiply per level: 0.8 * 0.8 * 0.8 = 0.512, where adding them up would give 0.4.
  EXPECT_NEAR(reload.multiplierReduction(), 0.8f * 0.8f * 0.8f, 1e-6f);
  health.HPChange(+4);
  // Back at 5 of 5 the factor must return to 1; adding 0.6 to 0.512 would leave 1.112.
  EXPECT_NEAR(reload.multiplierReduction(), 1, 1e-6f);
}

}  // namespace
}  // namespace corvel::test
