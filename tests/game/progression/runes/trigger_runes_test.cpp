/*
 * Checks runes that react to events in a running battle: shots, kills, level-ups, pickups, low hit
 * points and an empty magazine. A test builds a BattleScene and attaches a rune with AttachRune,
 * setting the numbers it relies on before the rune is attached. It then causes the event through
 * the gun, health, experience, pickups or ammo and reads the effect from stats, pool counts or
 * flags. Where an effect has a delay or a duration, the scene runs for some seconds to look at
 * both sides of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "game/battle/pause_controller.h"
#include "game/combat/projectiles/harmful.h"
#include "game/combat/projectiles/projectile_recipe.h"
#include "game/core/object_pooler.h"
#include "game/core/stats_holder.h"
#include "game/player/ammo.h"
#include "game/player/gun.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_flasher.h"
#include "game/player/player_xp.h"
#include "game/progression/runes/cadence_rune.h"
#include "game/progression/runes/hp_drop_runes.h"
#include "game/progression/runes/last_round_rune.h"
#include "game/progression/runes/last_stand_rune.h"
#include "game/progression/runes/momentum_rune.h"
#include "game/progression/runes/second_wind_rune.h"
#include "game/upgrades/powerups/buff_player_stats.h"
#include "tests/game/progression/runes/rune_fixture.h"

namespace corvel::test {
namespace {

using namespace RuneSystem;

Player::PlayerController& Hero() { return *Player::PlayerController::Instance; }

struct CadenceCase {
  int shotsPerBuff;
  // Entry i is the state right after shot i + 1, which decides what the next shot carries.
  std::vector<bool> boostedAfterShot;
};

class CadenceRuneTest : public ::testing::TestWithParam<CadenceCase> {};

TEST_P(CadenceRuneTest, TheShotAfterTheBoostGoesOnCarriesIt) {
  const CadenceCase& c = GetParam();
  BattleScene s;
  auto* rune = AttachRune<CadenceRune>(s, 2, [&](CadenceRune& r) {
    r.bonusStatsPerLevel = 0.25f;
    r.shotsPerBuff = c.shotsPerBuff;
  });
  // Fires the real gun at a monster above the hero and reads the boost after each shot.
  std::vector<bool> seen;
  struct Probe {
    CadenceRune* rune;
    std::vector<bool>* seen;
  } probe{rune, &seen};
  Player::Gun& gun = *Hero().gun;
  // The probe's address is the key for RemoveListener, and the lambda refers to it, so it must
  // stay alive until then.
  gun.OnShoot.AddListener(&probe, [&probe] { probe.seen->push_back(probe.rune->boosted()); });
  ObjectPooler::SharedInstance->GetPooledObject("Husk", s.heroPosition() + engine::Vec3{0, 3, 0})
      ->gameObject()
      ->GetComponent<Player::Health>()
      ->SetMaxHP(100000);
  gun.StartShooting();
  // At most 1200 frames, so a gun that doesn't fire gives a short list and a failed comparison
  // instead of an endless loop.
  for (int i = 0; i < 60 * 20 && seen.size() < c.boostedAfterShot.size(); ++i) s.Frames();
  gun.StopShooting();
  gun.OnShoot.RemoveListener(&probe);
  // Drops shots beyond the expected list. Without the min, a short list would be padded with false
  // and missing shots could pass as unboosted ones.
  seen.resize(std::min(seen.size(), c.boostedAfterShot.size()));
  EXPECT_EQ(seen, c.boostedAfterShot);
  const StatsHolder& stats = Hero().stats;
  // Read again here, because shots dropped above may have changed the state. At level 2 the bonus
  // is 2 * 0.25 = 0.5.
  const bool on = rune->boosted();
  EXPECT_EQ(stats[StatType::Piercing].flatBonus(), on ? CadenceRune::kPiercing : 0);
  EXPECT_FLOAT_EQ(stats[StatType::BulletDamage].multiplierBonus(), on ? 0.5f : 0);
  EXPECT_FLOAT_EQ(stats[StatType::ProjectileSize].multiplierBonus(), on ? 0.5f : 0);
}

// With 4, the boost goes on after shot 3, is carried by shot 4 and is off after it, then the same
// again for shots 7 and 8. With 2 it changes at each shot.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, CadenceRuneTest,
    ::testing::Values(CadenceCase{4, {false, false, true, false, false, false, true, false}},
                      // Below the floor of 2 it counts as 2; with 1 the boost would never go on.
                      CadenceCase{1, {true, false, true, false, true}},
                      CadenceCase{2, {true, false, true}}));

TEST(DropHPOnKillRuneTest, EveryThresholdKillsDropAHeart) {
  struct Case {
    // The threshold is base - reduction * level, but at least 1: 5 - 1 * 2 = 3, and 2 - 5 * 3 =
    // -13 becomes 1.
    int base, reduction, level, threshold;
  };
  // At a level the content does not guard, the threshold stays at one kill.
  for (Case c : {Case{5, 1, 2, 3}, Case{2, 5, 3, 1}}) {
    BattleScene s;
    auto* rune = AttachRune<DropHPOnKillRune>(s, c.level, [&](DropHPOnKillRune& r) {
      r.baseKillThreshold = c.base;
      r.thresholdReductionPerLevel = c.reduction;
    });
    EXPECT_EQ(rune->killThreshold(), c.threshold);
    for (int kill = 1; kill <= 2 * c.threshold; ++kill) {
      const engine::Vec3 at{2.0f + static_cast<float>(kill), 1, 0};
      engine::GameObject* husk = s.Take("Husk", {at.x, at.y});
      ASSERT_NE(husk, nullptr);
      husk->GetComponent<Player::Health>()->HPChange(-100000);
      // Whole division: with a threshold of 3, kills 1 to 6 give 0, 0, 1, 1, 1, 2. No frame runs
      // in between, so the heart must appear within the killing call.
      EXPECT_EQ(s.pooler->GetPoolActiveCount("Heart"), kill / c.threshold) << "kill " << kill;
    }
  }
}

TEST(GrowthRuneTest, MoreExperienceAndAHeartEveryFewLevels) {
  BattleScene s;
  auto& xp = *s.hero->GetComponent<Player::PlayerXP>();
  AttachRune<GrowthRune>(s, 3, [](GrowthRune& r) {
    r.xpMultiplierPerLevel = 0.1f;
    r.levelPerHPDrop = 2;
  });
  EXPECT_FLOAT_EQ(xp.xpMultiplier.multiplierBonus(), 0.3f);
  // The rune multiplies gains by 1.3, so the amount is divided by it; 0.01 covers rounding that
  // would leave the level just short.
  xp.GainXP(xp.xpToLevel() / 1.3f + 0.01f);  // to level 2
  ASSERT_EQ(xp.level, 2);
  EXPECT_EQ(s.pooler->GetPoolActiveCount("Heart"), 0) << "not before its delay";
  s.Seconds(0.2);
  EXPECT_EQ(s.pooler->GetPoolActiveCount("Heart"), 1);
  xp.GainXP(xp.xpToLevel() / 1.3f + 0.01f);  // to level 3: no drop
  s.Seconds(0.2);
  EXPECT_EQ(s.pooler->GetPoolActiveCount("Heart"), 1);
}

TEST(GrowthRuneTest, ANonPositiveLevelStepDropsNothing) {
  // In C++ a remainder by 0 is undefined and level % -2 is 0 at even levels, so neither step may
  // reach such a test. Levels 2 to 4 are passed here.
  for (int step : {0, -2}) {
    BattleScene s;
    auto& xp = *s.hero->GetComponent<Player::PlayerXP>();
    AttachRune<GrowthRune>(s, 1, [&](GrowthRune& r) { r.levelPerHPDrop = step; });
    for (int i = 0; i < 3; ++i) xp.GainXP(xp.xpToLevel());
    s.Seconds(0.2);
    EXPECT_EQ(xp.level, 4);
    EXPECT_EQ(s.pooler->GetPoolActiveCount("Heart"), 0);
  }
}

TEST(MomentumRuneTest, ExperiencePickupsStartAndRefreshASpeedBoost) {
  BattleScene s;
  auto* rune = AttachRune<MomentumRune>(s, 2, [](MomentumRune& r) {
    r.moveSpeedBoostPerLevel = 0.1f;
    r.duration = 1;
  });
  const StatMod& speed = Hero().stats[StatType::MoveSpeed];
  EXPECT_FLOAT_EQ(speed.multiplierBonus(), 0);
  ASSERT_NE(s.Take("XPGemSmall", {1.0f, 0.5f}), nullptr);
  s.Seconds(0.5);
  EXPECT_FLOAT_EQ(speed.multiplierBonus(), 0.2f);
  ASSERT_NE(s.Take("XPGemSmall", {1.0f, 0.5f}), nullptr);
  s.Seconds(0.8);  // past the first pickup's second: refreshed, still one boost
  EXPECT_FLOAT_EQ(speed.multiplierBonus(), 0.2f);
  EXPECT_TRUE(rune->buff()->running());
  s.Seconds(1);
  EXPECT_FLOAT_EQ(speed.multiplierBonus(), 0);
}

TEST(LastStandRuneTest, AtOneHitPointTheHeroIsInvulnerableOnceForItsTime) {
  BattleScene s;
  auto* rune =
      AttachRune<LastStandRune>(s, 2, [](LastStandRune& r) { r.invulnDurationPerLevel = 0.5f; });
  // A Ref turns empty when the rune is destroyed, which a raw pointer couldn't show.
  engine::Ref<LastStandRune> alive = rune;
  Player::Health& health = *Hero().playerHealth;
  auto* flasher = s.hero->GetComponentInChildren<Player::PlayerFlasher>(true);
  ASSERT_NE(flasher, nullptr);
  health.HPChange(-(health.HP - 1));
  EXPECT_TRUE(health.invincible());
  EXPECT_TRUE(flasher->flashing());
  health.HPChange(-1);
  EXPECT_EQ(health.HP, 1) << "the hit is prevented";
  health.HPChange(+1);
  health.HPChange(-1);  // at 1 again while standing: no second hold
  EXPECT_EQ(health.isInvincible.flips(), 1);
  // 2 levels of 0.5 s hold for 1 s; the checks at 0.9 s and 1.1 s lie on either side.
  s.Seconds(0.9);
  EXPECT_TRUE(health.invincible());
  s.Seconds(0.2);
  EXPECT_FALSE(health.invincible());
  EXPECT_FALSE(flasher->flashing());
  EXPECT_FALSE(alive.Get()) << "once per battle";
  health.HPChange(+1);
  health.HPChange(-1);
  EXPECT_FALSE(health.invincible());
}

TEST(SecondWindRuneTest, AtOneHitPointTheGameStopsTheHeroHealsOnceAndAMenuPauseIsKept) {
  for (bool menuOpens : {false, true}) {
    SCOPED_TRACE(menuOpens ? "a menu opens meanwhile" : "no menu");
    BattleScene s;
    Core::PauseController* pauser = Core::PauseController::SharedInstance;
    ASSERT_NE(pauser, nullptr);
    engine::Ref<SecondWindRune> alive =
        AttachRune<SecondWindRune>(s, 0, [](SecondWindRune& r) { r.amountHealed = 2; });
    Player::Health& health = *Hero().playerHealth;
    health.HPChange(-(health.HP - 1));
    EXPECT_TRUE(health.invincible());
    s.Frames();
    EXPECT_TRUE(Core::PauseController::isPaused);
    // The menu's pause comes on top of the rune's, so the rune's end must release just its own.
    if (menuOpens) pauser->Pause();
    s.Seconds(0.4);
    // 1 + 2 = 3, healed although the game was paused, so the wait can't depend on the battle
    // running.
    EXPECT_EQ(health.HP, 3);
    EXPECT_EQ(Core::PauseController::isPaused, menuOpens);
    if (menuOpens) pauser->UnPause();
    s.Seconds(0.2);
    EXPECT_FALSE(health.invincible());
    EXPECT_FALSE(alive.Get()) << "once per battle";
    health.HPChange(-2);
    s.Seconds(0.5);
    EXPECT_EQ(health.HP, 1);
    EXPECT_FALSE(Core::PauseController::isPaused);
  }
}

TEST(LastRoundRuneTest, AnEmptyMagazineSwitchesTheAreaOnWithAShareOfTheBulletDamage) {
  BattleScene s;
  engine::GameObject* blast = s.world.CreateObject("Blast");
  auto* harm = blast->AddComponent<Harmful>();
  blast->SetActive(false);
  AttachRune<ActivateGameObjOnLastAmmoRune>(s, 3, [&](ActivateGameObjOnLastAmmoRune& r) {
    r.percentBulletDamagePerLevel = 0.5f;
    r.delayAfterLastAmmo = 0.2f;
    r.harm = harm;
  });
  Player::Ammo& ammo = *Hero().ammo;
  ASSERT_GT(ammo.amount, 1);
  ammo.UseAmmo(ammo.amount - 1);
  s.Seconds(0.5);
  EXPECT_FALSE(blast->activeSelf()) << "one round left";
  ammo.UseAmmo(1);
  s.Seconds(0.1);
  EXPECT_FALSE(blast->activeSelf()) << "not before its delay";
  s.Seconds(0.2);
  EXPECT_TRUE(blast->activeSelf());
  const float damage = Hero().gun->GetProjectileRecipe().damage;
  // 3 levels of 0.5 make 1.5 times the bullet damage, rounded down: 5 would give 7.
  EXPECT_EQ(harm->damageAmount, static_cast<int>(std::floor(0.5f * damage * 3)));
}

}  // namespace
}  // namespace corvel::test
