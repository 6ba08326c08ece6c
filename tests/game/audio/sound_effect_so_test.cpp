/*
 * Checks how a sound effect picks its clip, pitch and volume, and how long a pooled playback keeps
 * its object. The clip and pitch tests call the draw methods directly and need no pool, while the
 * pooled tests add one first and read its active count or its object. Tests that draw at random
 * seed the shared generator first, so they repeat the same draws on each run.
 */
#include "game/audio/sound_effect_so.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/log/log.h"
#include "engine/time/random.h"
#include "tests/game/audio/audio_fixture.h"

namespace corvel {
namespace {

class SoundEffectTest : public testing::AudioFixture {
 protected:
  // Index of each clip that the next `n` playbacks choose.
  std::vector<int> Order(SoundEffectSO& sfx, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      const engine::AudioClip* clip = sfx.GetAudioClip();
      // Clip names are a letter and one digit, so the second character gives the index: "c2"
      // yields 2. This holds for up to ten clips.
      out.push_back(clip->name()[1] - '0');
    }
    return out;
  }
};

TEST_F(SoundEffectTest, PlayOrdersStartAtTheAuthoredIndex) {
  struct Case {
    SoundClipPlayOrder order;
    int playIndex;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {SoundClipPlayOrder::in_order, 0, {0, 1, 2, 0, 1, 2, 0}},
      {SoundClipPlayOrder::in_order, 2, {2, 0, 1, 2}},
      {SoundClipPlayOrder::reverse, 0, {0, 2, 1, 0, 2, 1}},
      {SoundClipPlayOrder::reverse, 1, {1, 0, 2, 1}},
      // An index past the clips plays clip 0, and moves on from the stored index.
      {SoundClipPlayOrder::in_order, 5, {0, 0, 1, 2}},
      {SoundClipPlayOrder::reverse, 3, {0, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    // GetAudioClip moves the stored index on, so each case needs a fresh effect.
    SoundEffectSO sfx = Effect(3);
    sfx.playOrder = c.order;
    sfx.playIndex = c.playIndex;
    EXPECT_EQ(Order(sfx, static_cast<int>(c.expected.size())), c.expected)
        << "order " << static_cast<int>(c.order) << ", playIndex " << c.playIndex;
  }
}

TEST_F(SoundEffectTest, RandomOrderPlaysTheIndexTheLastPlaybackChose) {
  engine::Random::Seed(7);
  SoundEffectSO sfx = Effect(3);
  sfx.playOrder = SoundClipPlayOrder::random;
  sfx.playIndex = 2;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // The index is read before the call, because GetAudioClip plays the stored index and then
    // draws the next one. The first pass must therefore play clip 2, as set above.
    int chosen = sfx.playIndex;
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, 3);
    EXPECT_EQ(sfx.GetAudioClip()->name()[1] - '0', chosen);
    seen.insert(chosen);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoundEffectTest, SemitonesDrawWholeStepsWithTheUpperBoundExcluded) {
  engine::Random::Seed(11);
  struct Case {
    int min, max;
    std::set<int> expected;
  };
  const Case cases[] = {{-2, 3, {-2, -1, 0, 1, 2}}, {2, 2, {2}}, {0, 1, {0}}};
  for (const Case& c : cases) {
    SoundEffectSO sfx = Effect(1);
    sfx.useSemitones = true;
    sfx.semitones = {c.min, c.max};
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
      float pitch = sfx.DrawPitch();
      // Inverts pitch = unit^k: a pitch of 1 gives 0 and a pitch of one unit gives 1. The
      // tolerance below absorbs float rounding before lround makes it an integer.
      float k = std::log(pitch) / std::log(SoundEffectSO::SEMITONES_TO_PITCH_CONVERSION_UNIT);
      ASSERT_NEAR(k, std::round(k), 1e-3) << pitch << " is not a whole number of semitones";
      drawn.insert(static_cast<int>(std::lround(k)));
    }
    // {-2, 3} must give -2 to 2 but not 3, while the equal bounds {2, 2} still give 2 and not an
    // empty draw.
    EXPECT_EQ(drawn, c.expected) << "semitones (" << c.min << ", " << c.max << ")";
  }
}

TEST_F(SoundEffectTest, PitchFactorsDrawFromTheInclusiveRange) {
  engine::Random::Seed(3);
  SoundEffectSO sfx = Effect(1);
  sfx.pitch = {0.8f, 1.2f};
  sfx.semitones = {-12, 12};  // ignored without useSemitones
  float low = 10, high = 0;
  for (int i = 0; i < 500; ++i) {
    float p = sfx.DrawPitch();
    low = std::min(low, p);
    high = std::max(high, p);
  }
  EXPECT_GE(low, 0.8f);
  EXPECT_LE(high, 1.2f);
  // A constant pitch would pass the two checks above. These two ask that the 500 draws come within
  // 0.02 of both ends.
  EXPECT_LT(low, 0.82f);
  EXPECT_GT(high, 1.18f);
}

TEST_F(SoundEffectTest, SyncDerivesPitchFromSemitonesAndBack) {
  SoundEffectSO sfx;
  sfx.useSemitones = true;
  sfx.semitones = {-12, 7};
  sfx.SyncPitchAndSemitones();
  // Twelve semitones make an octave, so -12 halves the pitch, and 7 gives 2^(7/12), about 1.4983.
  EXPECT_NEAR(sfx.pitch.min, 0.5f, 1e-4);
  EXPECT_NEAR(sfx.pitch.max, 1.49831f, 1e-4);

  sfx.useSemitones = false;
  sfx.pitch = {0.9f, 1.26f};  // -1.82 and 4.0 semitones
  sfx.SyncPitchAndSemitones();
  // 12 × log2(0.9) is about -1.82; cutting it off toward zero would give -1 here.
  EXPECT_EQ(sfx.semitones.min, -2);
  EXPECT_EQ(sfx.semitones.max, 4);
}

TEST_F(SoundEffectTest, PlaysOnTheGivenSourceWithDrawnVolumeScaledByTheEffectsVolume) {
  SoundEffectSO sfx = Effect(2);
  sfx.playOrder = SoundClipPlayOrder::in_order;
  // Equal bounds take the chance out of the draw, so the results can be compared exactly.
  sfx.volume = {0.5f, 0.5f};
  sfx.pitch = {1.5f, 1.5f};
  auto* source = world.CreateObject("Speaker")->AddComponent<engine::AudioSource>();

  EXPECT_EQ(sfx.Play(source), source);  // no manager: unscaled
  EXPECT_EQ(source->clip.Get()->name(), "c0");
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);

  CreateManager()->SetSFXVolume(0.5f);
  sfx.Play(source);
  EXPECT_EQ(source->clip.Get()->name(), "c1");
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_EQ(pooler->GetPoolActiveCount("Sound"), 0);  // a given source takes nothing from a pool
}

TEST_F(SoundEffectTest, WithoutClipsLogsAndPlaysNothing) {
  AddSoundPool();
  SoundEffectSO sfx = Effect(0);
  sfx.SetName("SilentSFX");
  engine::LogCapture capture;
  EXPECT_EQ(sfx.Play(), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Missing sound clips for SilentSFX"));
  EXPECT_EQ(pooler->GetPoolActiveCount("Sound"), 0);
}

TEST_F(SoundEffectTest, WithoutAPoolerLogsAndPlaysNothing) {
  pooler->gameObject()->Destroy();
  Frame();
  SoundEffectSO sfx = Effect(1);
  engine::LogCapture capture;
  EXPECT_EQ(sfx.Play(), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "TestSFX cannot play"));
}

// The pooled object returns once the clip, played at its pitch, has ended: floor(length × 1000
// ÷ pitch) ms on the shared clock.
TEST_F(SoundEffectTest, PooledSoundReturnsWhenThePitchedClipEnds) {
  AddSoundPool();
  struct Case {
    float seconds, pitch;
    int expectedMs;
  };
  // The third case shows the floor: 100 ÷ 1.05946 is about 94.39, so the object returns at 94 ms.
  const Case cases[] = {{1.5f, 2.0f, 750}, {0.25f, 0.5f, 500}, {0.1f, 1.05946f, 94}};
  for (const Case& c : cases) {
    SoundEffectSO sfx;
    sfx.SetName("Timed");
    sfx.clips.emplace_back(Clip("t", c.seconds), "t");
    sfx.pitch = {c.pitch, c.pitch};
    engine::AudioSource* source = sfx.Play();
    ASSERT_NE(source, nullptr);
    engine::GameObject* go = source->gameObject();
    EXPECT_EQ(go->tag(), "Sound");
    EXPECT_TRUE(go->activeSelf());
    // Steps of 1 ms let the clock be compared exactly, and the 5000 ms limit ends the loop if the
    // object never returns.
    const int32_t start = CDData::time;
    while (go->activeSelf() && CDData::time - start < 5000) Frame(0.001f);
    EXPECT_EQ(CDData::time - start, c.expectedMs) << c.seconds << " s at pitch " << c.pitch;
  }
}

TEST_F(SoundEffectTest, PoolReturnUsesTheScaledClockWhileAudioRunsOnRealTime) {
  AddSoundPool();
  SoundEffectSO sfx = Effect(1, 0.2f);
  engine::AudioSource* source = sfx.Play();
  ASSERT_NE(source, nullptr);
  engine::Time::SetTimeScale(0);
  // Fifteen frames at scale 1 are enough to end the sound below, so these sixty would have ended
  // it if real time counted.
  Frames(60);
  EXPECT_TRUE(source->gameObject()->activeSelf());  // a paused game keeps the object out
  engine::Time::SetTimeScale(1);
  Frames(15);
  EXPECT_FALSE(source->gameObject()->activeSelf());
}

TEST_F(SoundEffectTest, RefusedPoolSkipsTheEffectSilently) {
  AddSoundPool(0);  // one object out at most
  SoundEffectSO sfx = Effect(1, 1.0f);
  sfx.playOrder = SoundClipPlayOrder::in_order;
  engine::LogCapture capture;
  // The first sound holds the only object the pool gives out, so the second Play returns null.
  // Unlike missing clips or a missing pooler, this is a normal outcome and must log no error.
  EXPECT_NE(sfx.Play(), nullptr);
  EXPECT_EQ(sfx.Play(), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(pooler->GetPoolActiveCount("Sound"), 1);
}

}  // namespace
}  // namespace corvel
