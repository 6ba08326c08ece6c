/*
 * Checks how a gun turns its data and the hero's stats into shots, and how ammunition is spent and
 * refilled. Tests build their own GunWorld, change gun data or stat modifiers, step simulated
 * frames, then read a ShotLog, the shot timer or the ammo count. Stats change after the gun is
 * loaded, so the derived values have to follow them from then on.
 */
#include "game/player/gun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/game_object.h"
#include "game/battle/pause_controller.h"
#include "game/core/stats_holder.h"
#include "tests/game/player/gun_fixture.h"

namespace corvel::Player::test {
namespace {

// The result lies in -180 to 180 degrees. The widest angle expected below is 135 + 30 = 165, so
// none wraps round to the negative side.
float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

TEST(Shooter, TheFanIsCentredOnTheAimAndSpansTheSpread) {
  struct Case {
    int n;
    float spread;
    std::vector<float> angles;
  };
  // The fan starts half a spread below the aim and steps by spread / (n - 1): five bullets over 40
  // degrees start at -20 and step by 40 / 4 = 10. A lone bullet has no gap to divide, so its
  // spread is ignored.
  const Case cases[] = {
      {1, 40, {0}},       {0, 40, {0}},  // fewer than one still shoots one, straight
      {2, 30, {-15, 15}}, {3, 60, {-30, 0, 30}}, {5, 40, {-20, -10, 0, 10, 20}},
  };
  GunWorld w;
  Shooter* shooter = w.gun->shooters.front().Get();
  ASSERT_NE(shooter, nullptr);
  for (const Case& c : cases) {
    ShotLog log(w.gun);
    // Aimed up-left, so the fan is measured around an aim that is not an axis.
    shooter->Shoot(w.gun->GetProjectileRecipe(), {-1, 1}, c.n, c.spread, 0);
    ASSERT_EQ(log.bullets.size(), c.angles.size()) << c.n;
    for (size_t i = 0; i < c.angles.size(); ++i) {
      EXPECT_NEAR(AngleOf(log.bullets[i]->vector()), 135 + c.angles[i], 1e-3) << c.n << " #" << i;
    }
  }
}

TEST(Gun, DerivedValuesFollowTheStatsAndKeepTheirFloors) {
  struct Case {
    int maxAmmo;
    float maxAmmoReduction;
    int bounce, bounceBonus;
    int wantMaxAmmo, wantBounce;
  };
  // The reduction is a factor, so 6 * 0.1 = 0.6 is raised to 1, while bounce is a sum: 2 + 1 = 3.
  const Case cases[] = {
      {0, 1, 1, 0, 1, 1},      // an empty magazine still holds one bullet
      {6, 0.1f, 0, -2, 1, 0},  // a stat that pushes it below one; negative bounce gives 0
      {6, 1, 2, 1, 6, 3},
  };
  for (const Case& c : cases) {
    GunWorld w;
    GunData* data = w.MakeData();
    data->maxAmmo = c.maxAmmo;
    data->bounce = c.bounce;
    data->piercing = 1;
    w.gun->LoadGun(data);
    StatsHolder& stats = w.hero->stats;
    stats[StatType::MaxAmmo].AddMultiplierReduction(c.maxAmmoReduction);
    stats[StatType::Bounce].AddFlatBonus(c.bounceBonus);
    stats[StatType::Piercing].AddFlatBonus(-5);
    EXPECT_EQ(w.gun->maxAmmo(), c.wantMaxAmmo) << c.maxAmmo;
    const ProjectileRecipe recipe = w.gun->GetProjectileRecipe();
    EXPECT_EQ(recipe.bounce, c.wantBounce);
    EXPECT_EQ(recipe.piercing, 0);
  }
}

TEST(Gun, TwoShootersFireTwoVolleysPerCooldownWithOneGunshot) {
  GunWorld w;
  engine::GameObject* model = w.world.CreateTemplateObject("TwinModel");
  for (const char* barrel : {"Left", "Right"}) {
    w.world.CreateObject(barrel, &model->transform())->AddComponent<Shooter>();
  }
  GunData* data = w.MakeData();
  data->model.Set(model, "TwinModel");
  data->bullet.Set(engine::Assets().Find<engine::GameObject>("RevolverBullet"), "RevolverBullet");
  data->gunshotSFX = w.Data("RevolverData")->gunshotSFX;
  data->numOfProjectiles = 2;
  data->shotCooldown = 0.5f;
  w.gun->LoadGun(data);
  w.Frames();
  ASSERT_EQ(w.gun->shooters.size(), 2u);
  const int soundsBefore = w.pooler->GetPoolActiveCount("Sound");

  ShotLog log(w.gun);
  w.gun->StartShooting();
  w.Frames();
  EXPECT_EQ(log.shotEvents, 2);
  EXPECT_EQ(log.bullets.size(), 4u);
  EXPECT_EQ(w.pooler->GetPoolActiveCount("Sound"), soundsBefore + 1);
  w.Seconds(0.4);
  EXPECT_EQ(log.shotEvents, 2);
  // Now about 0.6 s after the first volleys, past one cooldown of 0.5 s but short of two, so both
  // shooters fire once more.
  w.Seconds(0.2);
  EXPECT_EQ(log.shotEvents, 4);
}

TEST(Gun, PausingStopsTheShotTimer) {
  GunWorld w;
  w.gun->StartShooting();
  w.Frames();
  const float timer = w.gun->shotTimer();
  ASSERT_GT(timer, 0);
  // The flag is static and outlives this world, so it must be cleared before the test ends. The
  // check in between is non-fatal so that the reset is reached.
  Core::PauseController::isPaused = true;
  w.Seconds(1);
  EXPECT_EQ(w.gun->shotTimer(), timer);
  Core::PauseController::isPaused = false;
  w.Frames();
  EXPECT_LT(w.gun->shotTimer(), timer);
}

TEST(Gun, ACooldownDrivenBelowZeroFiresEveryFrameAndOwesNothingOnceTheBonusIsGone) {
  GunWorld w;
  const float cooldown = w.gun->shotCooldown();
  // These bounds make the test meaningful: a cooldown under 1 goes below zero with the -1 bonus,
  // and one over 0.1 keeps normal fire far slower than a shot per frame.
  ASSERT_GT(cooldown, 0.1f);
  ASSERT_LT(cooldown, 1);
  StatMod& fireRate = w.hero->stats[StatType::FireRate];
  fireRate.AddFlatBonus(-1);
  ShotLog log(w.gun);
  w.gun->StartShooting();
  w.Seconds(1);
  EXPECT_EQ(log.shotEvents, 60);

  fireRate.AddFlatBonus(1);
  w.Frames();  // the shot the timer had already come to
  const int before = log.shotEvents;
  // A debt left by the negative cooldown would show up here as extra shots. A cooldown of 0.5 s,
  // say, allows 2 / 0.5 = 4, give or take one.
  w.Seconds(2);
  // Back to one shot per cooldown at once.
  EXPECT_NEAR(log.shotEvents - before, 2 / cooldown, 1) << cooldown;
}

TEST(Ammo, ShotsCostNothingWhileInfiniteAndGainsClampToTheMaximum) {
  GunWorld w;
  const int full = w.gun->maxAmmo();
  ASSERT_EQ(w.ammo->amount, full);
  w.ammo->infiniteAmmo.Flip();
  w.TouchShootSide();
  w.Seconds(2);
  EXPECT_EQ(w.ammo->amount, full);
  w.ammo->infiniteAmmo.UnFlip();
  w.ammo->UseAmmo(full - 1);
  EXPECT_EQ(w.ammo->amount, 1);
  w.ammo->GainAmmo(100);
  EXPECT_EQ(w.ammo->amount, full);
  w.ammo->UseAmmo(100);
  EXPECT_EQ(w.ammo->amount, 0);
}

TEST(Ammo, AMaximumRaisedByAStatIsToldWithoutClampingTheAmount) {
  GunWorld w;
  int told = 0;
  struct Listener {
    int* told;
    void On(int value) { *told = value; }
  } listener{&told};
  w.ammo->OnMaxAmmoChanged.AddListener(IntEvent::Listener::Of<&Listener::On>(&listener));
  w.hero->stats[StatType::MaxAmmo].AddMultiplierBonus(1);
  EXPECT_EQ(told, 12);
  EXPECT_EQ(w.ammo->amount, 6);
  // The listener is destroyed before the world, which was declared first, so the event must not
  // keep its address.
  w.ammo->OnMaxAmmoChanged.RemoveListener(IntEvent::Listener::Of<&Listener::On>(&listener));
}

}  // namespace
}  // namespace corvel::Player::test
