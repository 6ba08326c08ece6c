/*
 * Checks camera shakes by stepping a headless world frame by frame and reading the shaker's
 * offset, rotation and active count after each run. Shakes are mostly started through static
 * calls, then sampled by a helper that keeps the largest offset seen. The last test builds its own
 * world with presentation and compares the shaker's values with those on two cameras.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"
#include "engine/tween/camera_shake.h"

using namespace engine;

namespace {

struct ShakeWorld {
  ShakeWorld() : world(WorldConfig{.headless = true}) {
    shaker = world.AddSystem(std::make_unique<CameraShaker>());
  }
  // The time scale and the switch are static and outlive the world, so they are put back here;
  // otherwise a test that changes them would leak into the next.
  ~ShakeWorld() {
    Time::SetTimeScale(1);
    CameraShaker::ShakeOn = true;
  }
  // The largest offset seen over the frames.
  float Frames(int count, float step = 1.0f / 60.0f) {
    float largest = 0;
    for (int i = 0; i < count; ++i) {
      now += step;
      world.RunFrame(step, now);
      largest = std::max(largest, shaker->offset().Magnitude());
    }
    return largest;
  }
  World world;
  CameraShaker* shaker;
  double now = 0;
};

TEST(CameraShake, ShortShakeBouncesWithinItsStrengthAndSettlesAtZero) {
  ShakeWorld w;
  CameraShake::ShortShake2D(0.3f, 2, 25, 5);  // 5 swings at 25 a second: 0.2 s
  // 11 frames of 1/60 s are 0.183 s, just short of the 0.2 s; the two more below make 0.217 s and
  // end it.
  float largest = w.Frames(11);
  EXPECT_GT(largest, 0.1f);
  EXPECT_LE(largest, 0.3f + 1e-5f);
  EXPECT_EQ(w.shaker->activeCount(), 1);
  w.Frames(2);
  EXPECT_EQ(w.shaker->activeCount(), 0);
  EXPECT_EQ(w.shaker->offset(), Vec2(0, 0));
  EXPECT_EQ(w.shaker->rotation(), 0);
}

TEST(CameraShake, ExplosionRunsItsDurationInRealTimeEvenWhilePaused) {
  ShakeWorld w;
  Time::SetTimeScale(0);
  CameraShake::Explosion2D(0.5f, 3, 0.5f);
  // 29 frames are 0.483 s of the 0.5 s duration, and 31 are 0.517 s.
  float largest = w.Frames(29);
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, 0.5f * 1.5f);
  w.Frames(2);
  EXPECT_EQ(w.shaker->activeCount(), 0);
  EXPECT_EQ(w.shaker->offset(), Vec2(0, 0));
}

TEST(CameraShake, TheSwitchIgnoresNewShakesAndStopsRunningOnes) {
  ShakeWorld w;
  CameraShake::Explosion2D(1, 1);
  w.Frames(3);
  CameraShaker::ShakeOn = false;
  // The running shake is dropped during a frame, so one must pass before the offset is read.
  w.Frames(1);
  EXPECT_EQ(w.shaker->offset(), Vec2(0, 0));
  CameraShake::ShortShake2D(1, 1);
  EXPECT_EQ(w.Frames(10), 0);
  CameraShaker::ShakeOn = true;
  CameraShake::ShortShake2D(1, 1);
  EXPECT_GT(w.Frames(3), 0);
}

TEST(CameraShake, EveryCameraGetsTheOffset) {
  World world(WorldConfig{.headless = true});
  PresentationOptions presentation;
  presentation.headless = true;
  InstallPresentation(world, presentation);
  auto* shaker = world.AddSystem(std::make_unique<CameraShaker>());
  GameObject* a = world.CreateObject("MainCamera");
  auto* first = a->AddComponent<Camera>();
  GameObject* b = world.CreateObject("FogCamera");
  auto* second = b->AddComponent<Camera>();
  shaker->ShortShake2D(0.5f, 4, 25, 5);
  world.RunFrame(0.01f, 0.01);
  EXPECT_NE(first->shakeOffset, Vec2(0, 0));
  EXPECT_EQ(first->shakeOffset, shaker->offset());
  EXPECT_EQ(second->shakeOffset, shaker->offset());
  EXPECT_EQ(second->shakeRotation, shaker->rotation());
}

}  // namespace
