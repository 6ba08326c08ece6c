/*
 * Attaches buffs below a test hero and reads the hero's stats as the buffs are applied, run out or
 * are switched off. AddBuff fills in the stat changes and lets frames pass; the tests then drive
 * the buff and move time on with w.Seconds. Buffs on one hero write to the same stats, so a
 * reading shows the sum of what is applied at that moment.
 */
#include "game/upgrades/powerups/buff_player_stats.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/upgrades/powerups/start_up_buffs.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::test {
namespace {

using Player::test::HeroWorld;

// A buff of +50 % fire rate, +1 flat max HP and a reduction that buffs never apply, on a child of
// the hero as an attached template would place it.
template <class Buff>
Buff* AddBuff(HeroWorld& w, int duration = 0) {
  engine::GameObject* holder = w.world.CreateObject("Buff", &w.hero->transform());
  auto* buff = holder->AddComponent<Buff>();
  buff->statChanges = {{StatType::FireRate, false, 0, 0.5f},
                       {StatType::MaxHP, true, 1, 0},
                       {StatType::MoveSpeed, false, 0, -0.5f}};
  // One helper serves buffs with and without a duration member; for a type that has none the
  // argument is dropped.
  if constexpr (requires { buff->duration; }) buff->duration = duration;
  // Runs after the fields are set, so what the buff does in its first frames already sees them.
  w.Frames();
  return buff;
}

// Modify on a base of 1 returns the multiplier itself: 1 without a buff, 1.5 with the fire rate
// entry applied once.
float FireRate(HeroWorld& w) { return w.hero->stats[StatType::FireRate].Modify(1); }
float MoveSpeed(HeroWorld& w) { return w.hero->stats[StatType::MoveSpeed].Modify(1); }

TEST(BuffTest, StacksAddUpAndComeOffTogether) {
  HeroWorld w;
  const int startMax = w.health->maxHP();
  auto* buff = AddBuff<BuffPlayerStats>(w);
  EXPECT_EQ(buff->player.Get(), w.hero);
  for (int i = 0; i < 3; ++i) buff->AddStack();
  // Stacks add up and do not compound: 1 + 3 * 0.5 = 2.5, while compounding would give 3.375.
  EXPECT_FLOAT_EQ(FireRate(w), 2.5f);
  EXPECT_EQ(w.health->maxHP(), startMax + 3);
  EXPECT_FLOAT_EQ(MoveSpeed(w), 1);  // the reduction entry changes nothing
  buff->RemoveStacks();
  EXPECT_EQ(buff->stacks(), 0);
  EXPECT_FLOAT_EQ(FireRate(w), 1);
  EXPECT_EQ(w.health->maxHP(), startMax);
  EXPECT_FLOAT_EQ(MoveSpeed(w), 1);
  // With no stacks left a second removal must subtract nothing, or the rate would fall below 1.
  buff->RemoveStacks();
  EXPECT_FLOAT_EQ(FireRate(w), 1);
}

TEST(BuffTest, NonStackingBuffIsOnOrOff) {
  HeroWorld w;
  auto* buff = AddBuff<NonStackingBuff>(w);
  buff->ApplyNonStackBuff();
  buff->ApplyNonStackBuff();
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
  buff->RemoveNonStackBuff();
  buff->RemoveNonStackBuff();
  EXPECT_FLOAT_EQ(FireRate(w), 1);
  EXPECT_FALSE(buff->isActive());
}

TEST(BuffTest, RefreshingBuffLastsFromTheLatestActivationAndAppliesOnce) {
  HeroWorld w;
  auto* buff = AddBuff<TemporaryRefreshingBuff>(w, 2);
  buff->Activate();
  w.Seconds(1);
  buff->Activate();
  w.Seconds(1);
  buff->Activate();
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
  // 3.9 s after the first activation and 1.9 s after the third: only a timer restarted by the
  // latest one is still within its 2 s.
  w.Seconds(1.9);
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
  w.Seconds(0.2);
  EXPECT_FLOAT_EQ(FireRate(w), 1);
  EXPECT_FALSE(buff->running());
  // Once over, an activation starts it afresh.
  buff->Activate();
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
}

TEST(BuffTest, StackingBuffStacksExpireOneByOne) {
  HeroWorld w;
  auto* buff = AddBuff<TemporaryStackingBuff>(w, 2);
  buff->Activate();
  w.Seconds(0.5);
  buff->Activate();
  w.Seconds(0.5);
  buff->Activate();
  EXPECT_FLOAT_EQ(FireRate(w), 2.5f);
  // The stacks began at 0, 0.5 and 1 s and last 2 s, so they end at 2, 2.5 and 3 s. The checks at
  // 2.1, 2.6 and 3.1 s find two, one and none.
  w.Seconds(1.1);  // 2.1 s after the first
  EXPECT_FLOAT_EQ(FireRate(w), 2);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(FireRate(w), 1);
  EXPECT_EQ(buff->activeStacks(), 0);
}

TEST(BuffTest, TimedBuffsStandStillWhilePaused) {
  HeroWorld w;
  auto* buff = AddBuff<TemporaryStackingBuff>(w, 1);
  buff->Activate();
  engine::Time::SetTimeScale(0);
  w.Seconds(3);
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
  engine::Time::SetTimeScale(1);
  w.Seconds(1.1);
  EXPECT_FLOAT_EQ(FireRate(w), 1);
}

// Switching the template off stops the timers; what they applied must not stay for good.
TEST(BuffTest, SwitchedOffTimedBuffsTakeBackWhatTheyApplied) {
  HeroWorld w;
  auto* refreshing = AddBuff<TemporaryRefreshingBuff>(w, 5);
  auto* stacking = AddBuff<TemporaryStackingBuff>(w, 5);
  refreshing->Activate();
  stacking->Activate();
  stacking->Activate();
  // One refreshing buff and two stacks, on separate holders: 1 + 0.5 + 2 * 0.5 = 2.5.
  EXPECT_FLOAT_EQ(FireRate(w), 2.5f);
  refreshing->gameObject()->SetActive(false);
  stacking->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(FireRate(w), 1);
  refreshing->gameObject()->SetActive(true);
  refreshing->Activate();
  EXPECT_FLOAT_EQ(FireRate(w), 1.5f);
  w.Seconds(5.1);
  EXPECT_FLOAT_EQ(FireRate(w), 1);
}

TEST(BuffTest, FlatDamageAndHalfHPArriveWithTheirTemplate) {
  HeroWorld w;
  w.health->SetMaxHP(7);
  engine::GameObject* holder = w.world.CreateObject("Blood", &w.hero->transform());
  // The damage is set before a frame runs, because the component applies it only then; 1 + 2 gives
  // the 3 expected below.
  holder->AddComponent<FlatDamageUp>()->damage = 2;
  holder->AddComponent<StartHalfHP>();
  EXPECT_EQ(w.health->HP, 7);  // not before the first frame
  w.Frames();
  EXPECT_EQ(w.health->HP, 4);  // 7 / 2 rounds toward zero
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::BulletDamage].Modify(1), 3);
}

}  // namespace
}  // namespace corvel::test
