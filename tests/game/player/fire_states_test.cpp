#include <gtest/gtest.h>

#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "game/player/ammo.h"
#include "game/player/gun.h"
#include "game/player/reload_state.h"
#include "game/player/shooting_state.h"
#include "tests/game/player/gun_fixture.h"

namespace corvel::Player::test {
namespace {

// The revolver: 6 rounds, a volley every 0.4 s, 1.2 s to reload.

TEST(FireStates, AFingerShootsUntilTheMagazineIsEmptyThenReloadsAndShootsOn) {
  GunWorld w;
  EXPECT_EQ(w.state(), "IdleState");
  ShotLog log(w.gun);
  w.TouchShootSide();
  EXPECT_EQ(w.state(), "ShootingState");
  EXPECT_TRUE(w.gun->isShooting());
  EXPECT_LT(w.hero->moveSpeedMultiplier, 1);
  EXPECT_TRUE(w.hero->faceMouse);

  // Six volleys, then the last cooldown, then the reload.
  for (int guard = 0; guard < 600 && w.state() == "ShootingState"; ++guard) w.Frames();
  EXPECT_EQ(w.state(), "ReloadState");
  EXPECT_EQ(log.shotEvents, 6);
  EXPECT_EQ(w.ammo->amount, 0);
  EXPECT_FALSE(w.gun->isShooting());
  EXPECT_EQ(w.hero->moveSpeedMultiplier, 1);

  // From empty a finger held on does not break the reload off; the end of it shoots on.
  w.Seconds(1.0);
  EXPECT_EQ(w.state(), "ReloadState");
  w.Seconds(0.3);
  EXPECT_EQ(w.state(), "ShootingState");
  EXPECT_EQ(w.ammo->amount, 5);  // refilled, and the first volley is gone at once
}

TEST(FireStates, LiftingTheFingerRightAfterAVolleyWaitsForTheCooldown) {
  GunWorld w;
  w.TouchShootSide();
  ASSERT_EQ(w.state(), "ShootingState");
  ASSERT_EQ(w.ammo->amount, 5);
  w.LiftFinger();
  EXPECT_EQ(w.state(), "ShootingState");
  w.Seconds(0.25);
  EXPECT_EQ(w.state(), "ShootingState");
  w.Seconds(0.2);
  // Not full, so the hero reloads.
  EXPECT_EQ(w.state(), "ReloadState");
}

TEST(FireStates, AFingerBackDownWhileWaitingKeepsTheHeroShooting) {
  GunWorld w;
  ShotLog log(w.gun);
  w.TouchShootSide();
  w.LiftFinger();
  w.script().TouchDown(2, GunWorld::kShootSide);
  w.Play();
  w.Seconds(1);
  EXPECT_EQ(w.state(), "ShootingState");
  EXPECT_GE(log.shotEvents, 3);
}

TEST(FireStates, WithAFullMagazineLiftingTheFingerRestsAgain) {
  GunWorld w;
  w.ammo->infiniteAmmo.Flip();
  w.TouchShootSide();
  w.LiftFinger();
  w.Seconds(0.5);
  EXPECT_EQ(w.state(), "IdleState");
  EXPECT_FALSE(w.gun->isShooting());
}

TEST(FireStates, ATouchWithBulletsLeftBreaksAReloadOff) {
  GunWorld w;
  w.ammo->UseAmmo(2);
  w.script().Tap(engine::Key::R);  // editor mode: the reload key
  w.Play();
  EXPECT_EQ(w.state(), "ReloadState");
  w.Seconds(0.3);
  w.TouchShootSide();
  EXPECT_EQ(w.state(), "ShootingState");
  EXPECT_EQ(w.ammo->amount, 3);  // not refilled; one shot fired since
}

TEST(FireStates, TheReloadKeyWhileShootingReloadsByHandUntilTheEnd) {
  GunWorld w;
  w.TouchShootSide();
  ASSERT_EQ(w.state(), "ShootingState");
  w.script().Tap(engine::Key::R);
  w.Play();
  EXPECT_EQ(w.state(), "ManualReloadState");
  // The finger is still on, but a manual reload only breaks off on a new touch.
  w.Seconds(1.0);
  EXPECT_EQ(w.state(), "ManualReloadState");
  w.Seconds(0.3);
  EXPECT_EQ(w.state(), "ShootingState");
  EXPECT_EQ(w.ammo->amount, 5);
}

TEST(FireStates, AReloadFullMagazineKeyIsIgnoredAtRestAndAnEmptiedOneReloads) {
  GunWorld w;
  w.script().Tap(engine::Key::R);
  w.Play();
  EXPECT_EQ(w.state(), "IdleState");
  w.ammo->UseAmmo(6);
  EXPECT_EQ(w.state(), "ReloadState");
}

TEST(FireStates, DisabledComesBackToReloadShootingOrRest) {
  struct Case {
    bool empty;
    bool finger;
    const char* want;
  };
  const Case cases[] = {
      {true, true, "ReloadState"}, {false, true, "ShootingState"}, {false, false, "IdleState"}};
  for (const Case& c : cases) {
    GunWorld w;
    if (c.finger) w.TouchShootSide();
    w.hero->disableAction.Flip();
    EXPECT_EQ(w.state(), "DisabledState");
    EXPECT_FALSE(w.gun->isShooting());
    if (c.empty) w.ammo->UseAmmo(6);
    w.hero->disableAction.UnFlip();
    EXPECT_EQ(w.state(), c.want) << c.empty << c.finger;
  }
}

}  // namespace
}  // namespace corvel::Player::test
