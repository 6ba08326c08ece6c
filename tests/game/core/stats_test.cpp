/*
 * Pins down the arithmetic of stats: how changes pile up in a StatMod, and how the values used in
 * play are clamped and rounded from it. A StatChange goes through ApplyStatChange into the
 * StatsHolder's accumulator for its type, and Modify or ModifyInverse turns a base value into the
 * final one. Modify computes base * (1 + sum of bonuses) * product of reduction factors + flat.
 * ModifyInverse divides by the same product, for cooldowns, and then adds the flat part.
 * StatValues puts the limits of each use on top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/archive.h"
#include "game/core/stat_change.h"
#include "game/core/stat_values.h"
#include "game/core/stats_holder.h"

namespace corvel {
namespace {

// Kept by hand and without Count, which is no real stat. A type missing here is silently skipped
// by the loops over this list.
constexpr StatType kAllStats[] = {
    StatType::FireRate,     StatType::ReloadRate,      StatType::MaxAmmo,
    StatType::BulletDamage, StatType::SummonDamage,    StatType::SummonAttackSpeed,
    StatType::Projectiles,  StatType::ProjectileSpeed, StatType::ProjectileSize,
    StatType::Knockback,    StatType::MoveSpeed,       StatType::WalkSpeed,
    StatType::Spread,       StatType::Bounce,          StatType::Piercing,
    StatType::MaxHP,        StatType::CharacterSize,   StatType::PickupRange,
    StatType::VisionRange};

// The last two values of a StatChange are the flat amount and the fraction. The flag says which
// one counts, and the other is left at zero.
StatChange Fraction(StatType type, float value) { return {type, false, 0, value}; }
StatChange Flat(StatType type, int value) { return {type, true, value, 0}; }

// Compared exactly, not within a tolerance: multiplying or dividing by 1 and adding 0 must not
// disturb a single bit of the base value.
TEST(StatsHolder, FreshAccumulatorsLeaveEveryValueExactlyAsIs) {
  StatsHolder stats;
  for (StatType type : kAllStats) {
    for (float x : {0.0f, 0.37f, -2.5f, 12345.678f}) {
      EXPECT_EQ(stats[type].Modify(x), x);
      EXPECT_EQ(stats[type].ModifyInverse(x), x);
    }
  }
}

// The indexer has to return a reference. With a copy, the bonus added here would be lost at the
// end of the statement.
TEST(StatsHolder, IndexerHandsOutTheAccumulatorItself) {
  StatsHolder stats;
  stats[StatType::Spread].AddFlatBonus(2);
  EXPECT_EQ(stats[StatType::Spread].flatBonus(), 2);
  EXPECT_EQ(&stats[StatType::Spread], &stats[StatType::Spread]);
}

// Two bonuses of 0.1 give 10 * 1.2 = 12, not 12.1, while two reductions give 10 * 0.9 * 0.9 = 8.1.
// The flat amount is never scaled: 10 * 1.5 + 2 = 17 in either order, where scaling it would give
// 18.
TEST(StatMod, BonusesAddReductionsMultiplyAndFlatComesLast) {
  struct Case {
    const char* what;
    std::vector<StatChange> changes;
    float base;
    float expected;
  };
  const StatType d = StatType::BulletDamage;
  const std::vector<Case> cases = {
      {"two +10 % bonuses", {Fraction(d, 0.1f), Fraction(d, 0.1f)}, 10, 12},
      {"two -10 % reductions", {Fraction(d, -0.1f), Fraction(d, -0.1f)}, 10, 8.1f},
      {"+50 % then flat +2", {Fraction(d, 0.5f), Flat(d, 2)}, 10, 17},
      {"flat +2 then +50 %", {Flat(d, 2), Fraction(d, 0.5f)}, 10, 17},
      {"bonus and reduction", {Fraction(d, 0.25f), Fraction(d, -0.2f)}, 10, 10},
  };
  for (const Case& c : cases) {
    StatsHolder stats;
    for (const StatChange& change : c.changes) ApplyStatChange(stats, change);
    EXPECT_NEAR(stats[d].Modify(c.base), c.expected, 1e-5f) << c.what;
  }
}

TEST(StatMod, InverseDividesAndAddsTheFlatBonusUnscaled) {
  StatMod mod;
  mod.AddMultiplierBonus(0.25f);
  // The accumulator takes the factor that remains, 0.8, whereas a StatChange for the same
  // reduction carries -0.2. Here 1.25 * 0.8 = 1, so the cooldown of 0.5 comes out unchanged.
  mod.AddMultiplierReduction(0.8f);
  EXPECT_FLOAT_EQ(mod.ModifyInverse(0.5f), 0.5f);
  mod.AddFlatBonus(1);  // a flat bonus on a cooldown lengthens it
  EXPECT_FLOAT_EQ(mod.ModifyInverse(0.5f), 1.5f);
}

// The divisors of the four cases are 0, 0, -0.5 and 0.001. Each is raised to kMinInverseDivisor,
// so a cooldown becomes very long but never infinite or negative.
TEST(StatMod, CooldownsStayFiniteAndPositiveWhenTheDivisorVanishes) {
  struct Case {
    const char* what;
    float bonus;
    float reduction;
  };
  for (const Case& c : {Case{"reduction factor 0", 0, 0}, Case{"bonuses of -100 %", -1, 1},
                        Case{"bonuses below -100 %", -1.5f, 1}, Case{"tiny divisor", 0, 0.001f}}) {
    StatMod mod;
    mod.AddMultiplierBonus(c.bonus);
    mod.AddMultiplierReduction(c.reduction);
    float cooldown = mod.ModifyInverse(0.5f);
    EXPECT_TRUE(std::isfinite(cooldown)) << c.what;
    EXPECT_FLOAT_EQ(cooldown, 0.5f / StatMod::kMinInverseDivisor) << c.what;
  }
}

// Reductions multiply, so a factor of 0 can't be undone by later changes: 25 * (1 + 3) * 0 * 2 + 4
// = 4.
TEST(StatMod, ZeroFactorLeavesOnlyTheFlatBonusForGood) {
  StatMod mod;
  mod.AddMultiplierReduction(0);
  mod.AddMultiplierBonus(3);
  mod.AddMultiplierReduction(2);
  mod.AddFlatBonus(4);
  EXPECT_EQ(mod.Modify(25), 4);
}

// Works out the value inside the callback, so it records what a listener sees at the moment of the
// event. An event raised before the field changed would show up as an outdated number.
struct ChangeWatcher {
  std::vector<float> seen;
  void OnChanged(StatMod& mod) { seen.push_back(mod.Modify(10)); }
};

TEST(StatChange, RaisesOneEventPerChangeAfterTheFieldChangedAndNoneForZero) {
  StatsHolder stats;
  ChangeWatcher watcher;
  StatMod& rate = stats[StatType::FireRate];
  rate.ChangedEvent.AddListener(Delegate<void(StatMod&)>::Of<&ChangeWatcher::OnChanged>(&watcher));
  ApplyStatChange(stats, Fraction(StatType::FireRate, 0));
  EXPECT_TRUE(watcher.seen.empty());
  ApplyStatChange(stats, Fraction(StatType::FireRate, 0.5f));
  ApplyStatChange(stats, Flat(StatType::FireRate, 1));
  ApplyStatChange(stats, Fraction(StatType::FireRate, -0.5f));
  // The values build on each other: 10 * 1.5 = 15, then + 1 = 16, then 10 * 1.5 * 0.5 + 1 = 8.5.
  EXPECT_EQ(watcher.seen, (std::vector<float>{15, 16, 8.5f}));
  ApplyStatChange(stats, Fraction(StatType::MaxAmmo, 0.5f));  // another stat's event
  EXPECT_EQ(watcher.seen.size(), 3u);
}

// The return value tells the caller whether the change was taken back. False means the accumulator
// was left as it was, so the caller has to deal with the reduction.
TEST(StatChange, RevertTakesBackFlatAndBonusButLeavesReductionsToTheCaller) {
  StatsHolder stats;
  const StatType s = StatType::MoveSpeed;
  for (const StatChange& c : {Flat(s, 3), Fraction(s, 0.4f)}) {
    ApplyStatChange(stats, c);
    EXPECT_TRUE(RevertStatChange(stats, c));
  }
  EXPECT_FLOAT_EQ(stats[s].Modify(5), 5);
  ApplyStatChange(stats, Fraction(s, -0.5f));
  EXPECT_FALSE(RevertStatChange(stats, Fraction(s, -0.5f)));
  // Still halved, 5 * 0.5 = 2.5, after the refused revert.
  EXPECT_FLOAT_EQ(stats[s].Modify(5), 2.5f);
}

// Ammo never drops below 1, while bounce and piercing stop at 0. Fractions are cut off, not
// rounded: 1.9 projectiles make 1, and 10 * 1.15 = 11.5 health makes 11.
TEST(StatValues, ConsumerClampsAndRounding) {
  struct Case {
    const char* what;
    StatChange change;
    int (*final)(const StatsHolder&, float);
    float base;
    int expected;
  };
  const std::vector<Case> cases = {
      {"max ammo driven to 0", Flat(StatType::MaxAmmo, -6), &StatValues::MaxAmmo, 6, 1},
      {"max ammo driven below 0", Flat(StatType::MaxAmmo, -20), &StatValues::MaxAmmo, 6, 1},
      {"bounce driven negative", Flat(StatType::Bounce, -3), &StatValues::Bounce, 1, 0},
      {"piercing driven negative", Flat(StatType::Piercing, -1), &StatValues::Piercing, 0, 0},
      {"1.9 projectiles", Fraction(StatType::Projectiles, 0.9f), &StatValues::Projectiles, 1, 1},
      {"2.0 projectiles", Fraction(StatType::Projectiles, 1.0f), &StatValues::Projectiles, 1, 2},
      {"max hp floors", Fraction(StatType::MaxHP, 0.15f), &StatValues::MaxHP, 10, 11},
  };
  for (const Case& c : cases) {
    StatsHolder stats;
    ApplyStatChange(stats, c.change);
    EXPECT_EQ(c.final(stats, c.base), c.expected) << c.what;
  }
}

// The factor is the shooting slowdown times the walk speed bonus, capped at 1. First 0.6 * 1.5 =
// 0.9; the second bonus adds to the first, and 0.6 * 3.5 = 2.1 is cut to 1.
TEST(StatValues, ShootingNeverMovesFasterThanWalking) {
  StatsHolder stats;
  ApplyStatChange(stats, Fraction(StatType::WalkSpeed, 0.5f));
  EXPECT_FLOAT_EQ(StatValues::ShootingMoveFactor(stats, 0.6f), 0.9f);
  ApplyStatChange(stats, Fraction(StatType::WalkSpeed, 2));
  EXPECT_FLOAT_EQ(StatValues::ShootingMoveFactor(stats, 0.6f), 1);
}

// The two kinds pull in opposite directions: the fraction halves the cooldown to 0.2 s, then the
// flat 1 adds a whole second, giving 1.2 s. A positive flat value on a rate therefore slows it
// down.
TEST(StatValues, FlatFireRateBonusLengthensTheShotCooldownBySeconds) {
  StatsHolder stats;
  ApplyStatChange(stats, Fraction(StatType::FireRate, 1));
  ApplyStatChange(stats, Flat(StatType::FireRate, 1));
  EXPECT_FLOAT_EQ(StatValues::ShotCooldown(stats, 0.4f), 1.2f);
}

TEST(StatValues, CooldownsAndDurationsNeverGoBelowZero) {
  struct Case {
    const char* what;
    StatChange change;
    float (*final)(const StatsHolder&, float);
    float base, expected;
  };
  // In the first three cases the flat part outweighs the base, as in 0.4 - 1 = -0.6, and the
  // result stops at 0. The last stays positive at 0.5 and shows that the clamp leaves ordinary
  // values alone.
  const Case cases[] = {
      {"flat -1 on a 0.4 s shot", Flat(StatType::FireRate, -1), &StatValues::ShotCooldown, 0.4f, 0},
      {"flat -2 on a 1.5 s reload", Flat(StatType::ReloadRate, -2), &StatValues::ReloadDuration,
       1.5f, 0},
      {"flat -1 on a summon's 0.5 s", Flat(StatType::SummonAttackSpeed, -1),
       &StatValues::SummonCooldown, 0.5f, 0},
      {"flat -1 on a 1.5 s reload", Flat(StatType::ReloadRate, -1), &StatValues::ReloadDuration,
       1.5f, 0.5f},
  };
  for (const Case& c : cases) {
    StatsHolder stats;
    ApplyStatChange(stats, c.change);
    EXPECT_FLOAT_EQ(c.final(stats, c.base), c.expected) << c.what;
  }
}

TEST(StatLabels, EveryStatHasAKeyAndCountHasNone) {
  EXPECT_EQ(StatLabels::Label(StatType::FireRate), "fire_rate_label");
  EXPECT_EQ(StatLabels::Label(StatType::SummonAttackSpeed), "summon_attack_speed_label");
  EXPECT_EQ(StatLabels::Label(StatType::VisionRange), "vision_range_label");
  // Count marks the end of the enum and yields an empty key rather than a made-up one.
  EXPECT_TRUE(StatLabels::Label(StatType::Count).empty());
  for (StatType type : kAllStats) EXPECT_FALSE(StatLabels::Label(type).empty());
}

TEST(StatChange, ContentNamesTheStat) {
  std::vector<std::string> errors;
  engine::LoadContext context("powerup.json", &errors);
  // The stat is given by name, not by number, so reordering the enum doesn't change what the
  // content means. The fraction is left out, and that must not be reported as an error.
  auto json = nlohmann::json::parse(R"({"type": "MaxAmmo", "isFlatMod": true, "flatValue": 2})");
  StatChange change;
  engine::Archive reader = engine::Archive::Reader(json, context, "statChanges[0]");
  change.Fields(reader);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(change.type, StatType::MaxAmmo);
  EXPECT_TRUE(change.isFlatMod);
  EXPECT_EQ(change.flatValue, 2);
}

}  // namespace
}  // namespace corvel
