/*
 * Steps particle systems and trails through frames of chosen length in a headless world, and
 * checks counts and play states instead of pixels. Particles and trail points age by frame time,
 * so the expected numbers follow from adding up the steps. The time scale is process-wide, so the
 * test that pauses the game sets it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : h(160, 160, /*headless=*/true) {}
  ParticleSystem* Burst(int count, float life) {
    GameObject* go = h.world.CreateObject("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->duration = 0.5f;
    ps->bursts = {{0, count}};
    // Both ends of the range are equal, so all particles of a burst live equally long and the
    // counts can be exact.
    ps->lifetime = {life, life};
    ps->Stop(true, true);  // it started playing when it was added
    return ps;
  }
  test::RenderHarness h;
};

TEST_F(EffectsTest, ABurstPlaysOutAndReportsStopped) {
  ParticleSystem* ps = Burst(12, 0.3f);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  h.Frame(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_FALSE(ps->isStopped());
  // Four frames make 0.4 s, past the 0.3 s lifetime but not the duration. The two after them make
  // 0.6 s, past both, and only then does the system count as stopped.
  for (int i = 0; i < 3; ++i) h.Frame(0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isStopped());  // still inside its 0.5 s cycle
  for (int i = 0; i < 2; ++i) h.Frame(0.1f);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(EffectsTest, UnscaledParticlesPlayWhilePausedAndScaledOnesWait) {
  ParticleSystem* scaled = Burst(5, 0.2f);
  ParticleSystem* unscaled = Burst(5, 0.2f);
  unscaled->useUnscaledTime = true;
  Time::SetTimeScale(0);
  scaled->Play();
  unscaled->Play();
  int frames = 0;
  // The cap turns a system that never stops into a failed test instead of an endless loop; a 0.5 s
  // cycle should need about ten of these frames.
  while (!unscaled->isStopped() && frames < 100) {
    h.Frame(0.05f);
    ++frames;
  }
  EXPECT_LT(frames, 100);
  EXPECT_FALSE(scaled->isStopped());
  EXPECT_EQ(scaled->particleCount(), 5);
  Time::SetTimeScale(1);
}

TEST_F(EffectsTest, RateEmissionStopAndClear) {
  ParticleSystem* ps = Burst(0, 10);
  ps->bursts.clear();
  ps->rateOverTime = 20;
  ps->looping = true;
  ps->Play();
  // Ten frames make 0.5 s, and 20 particles per second give 10. With a lifetime of 10 s none has
  // died yet.
  for (int i = 0; i < 10; ++i) h.Frame(0.05f);
  EXPECT_EQ(ps->particleCount(), 10);
  // Without arguments, Stop ends emission but leaves the living particles in place; Clear then
  // removes them, and the system counts as stopped.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  h.Frame(0.05f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Clear();
  EXPECT_TRUE(ps->isStopped());
  // Play and stop reach child systems.
  GameObject* child = h.world.CreateObject("Child", &ps->transform());
  auto* inner = child->AddComponent<ParticleSystem>();
  inner->playOnAwake = false;
  ps->Play();
  EXPECT_TRUE(inner->isPlaying());
  ps->Stop(true, true);
  EXPECT_TRUE(inner->isStopped());
}

TEST_F(EffectsTest, TrailsRecordMovementForTheirTimeAndClear) {
  GameObject* go = h.world.CreateObject("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.2f;
  trail->minVertexDistance = 0.1f;
  // Each move of 0.5 is over the minimum distance, so each frame records a point. At the fifth
  // frame the first point is 0.2 s old and drops out, which leaves 4.
  for (int i = 0; i < 5; ++i) {
    go->transform().SetPosition({i * 0.5f, 0, 0});
    h.Frame(0.05f);
  }
  EXPECT_EQ(trail->pointCount(), 4);  // the oldest has aged past 0.2 s
  trail->Clear();
  EXPECT_EQ(trail->pointCount(), 0);
  trail->emitting = false;
  go->transform().SetPosition({10, 0, 0});
  h.Frame(0.05f);
  EXPECT_EQ(trail->pointCount(), 0);
  trail->emitting = true;
  h.Frame(0.05f);
  go->transform().SetPosition({10.05f, 0, 0});  // closer than the minimum distance
  h.Frame(0.05f);
  EXPECT_EQ(trail->pointCount(), 1);

  // A trail that never empties keeps its points' ages as its clock starts again (after some
  // 1,000 s; quarter-second frames keep every sum exact).
  trail->Clear();
  trail->time = 2;
  trail->minVertexDistance = 0;
  int wrong = 0;
  // A point lasts 2 s, or 8 frames of 0.25 s, so the count must hold at 8 once the first eight
  // frames have filled the trail. The 4400 frames add up to 1100 s, enough to pass the restart of
  // the clock.
  for (int i = 0; i < 4400; ++i) {
    go->transform().SetPosition({(i % 2) * 1.0f, 0, 0});
    h.Frame(0.25f);
    if (i >= 8 && trail->pointCount() != 8) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
