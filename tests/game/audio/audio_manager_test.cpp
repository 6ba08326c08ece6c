/*
 * Checks the music side of the audio manager and its stored volumes: which manager stays, how
 * volumes are read, clamped and saved, and how fades run. A fade takes its first step inside the
 * call that starts it and one more each frame, which explains the frame counts below. Most tests
 * create a manager, play a constant clip, start a fade and advance the world by hand, comparing
 * the stream's volume with the manager's own setting.
 */
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/game/audio/audio_fixture.h"

namespace corvel {
namespace {

class AudioManagerTest : public testing::AudioFixture {
 protected:
  // Runs frames until the fade ends (or `limit` frames pass); returns the frames run.
  int FramesUntilFadeEnds(AudioManager* am, int limit = 600) {
    // A fade that never ends returns the limit, so a caller's upper bound fails instead of the
    // test hanging.
    int n = 0;
    while (am->musicFading() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
};

TEST_F(AudioManagerTest, FirstManagerWinsAndSurvivesSceneLoads) {
  AudioManager* first = CreateManager("First");
  // References are held in place of raw pointers because they read as null once the object is
  // destroyed, which is what the test asks after the load.
  engine::Ref<engine::GameObject> firstObject(first->gameObject());
  AudioManager* second = CreateManager("Second");
  engine::Ref<engine::GameObject> secondObject(second->gameObject());
  EXPECT_EQ(AudioManager::Instance, first);

  // The builder adds nothing, so whatever is found after the load was carried over from before.
  world.SetSceneBuilder([](engine::World&, std::string_view) { return true; });
  world.LoadScene("Next");
  Frame();
  EXPECT_EQ(secondObject.Get(), nullptr);
  ASSERT_NE(firstObject.Get(), nullptr);
  EXPECT_EQ(AudioManager::Instance, first);
}

TEST_F(AudioManagerTest, VolumesComeFromThePreferencesAndAreWrittenBack) {
  engine::Preferences& prefs = engine::Preferences::Shared();
  // The value is stored before the manager is created, since that is when it reads the
  // preferences.
  prefs.SetFloat(AudioManager::kMusicVolumeKey, 0.25f);
  AudioManager* am = CreateManager();
  EXPECT_FLOAT_EQ(am->MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(music().volume(), 0.25f);
  EXPECT_FLOAT_EQ(am->SFXVolume(), 1.0f);  // absent: the default, stored at once
  EXPECT_TRUE(prefs.HasKey(AudioManager::kSFXVolumeKey));

  am->SetMusicVolume(0.75f);
  am->SetSFXVolume(0.5f);
  EXPECT_FLOAT_EQ(music().volume(), 0.75f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::kMusicVolumeKey), 0.75f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::kSFXVolumeKey), 0.5f);
}

// A stored volume outside 0..1 (an edited or damaged preferences file) is clamped on the way in.
// Unclamped, a music volume above 1 keeps a fade-in waiting for a level the stream never reaches.
TEST_F(AudioManagerTest, StoredVolumesOutOfRangeAreClamped) {
  struct Case {
    float stored, expected;
  };
  const Case cases[] = {{1.5f, 1.0f}, {40.0f, 1.0f}, {-0.3f, 0.0f}, {0.6f, 0.6f}};
  engine::Preferences& prefs = engine::Preferences::Shared();
  for (const Case& c : cases) {
    prefs.SetFloat(AudioManager::kMusicVolumeKey, c.stored);
    prefs.SetFloat(AudioManager::kSFXVolumeKey, c.stored);
    AudioManager* am = CreateManager();
    EXPECT_FLOAT_EQ(am->MusicVolume(), c.expected) << c.stored;
    EXPECT_FLOAT_EQ(am->SFXVolume(), c.expected) << c.stored;
    // The clamped value is also written back, so the bad one does not return at the next start.
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::kMusicVolumeKey), c.expected);
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::kSFXVolumeKey), c.expected);

    am->PlayMusic(Clip("tune", 2));
    am->FadeInMusic(0.5f);
    // Half a second is 30 frames, and 40 leaves some slack. A stuck fade would return 600.
    EXPECT_LT(FramesUntilFadeEnds(am), 40) << "stored " << c.stored;
    EXPECT_FLOAT_EQ(music().volume(), c.expected);
    am->gameObject()->Destroy();
    // The frame lets the destruction take effect. Otherwise the next manager would find this one
    // still in place and lose to it.
    Frame();
  }
}

TEST_F(AudioManagerTest, SettersClampToTheVolumeRange) {
  AudioManager* am = CreateManager();
  am->SetMusicVolume(2);
  am->SetSFXVolume(-1);
  EXPECT_FLOAT_EQ(am->MusicVolume(), 1);
  EXPECT_FLOAT_EQ(am->SFXVolume(), 0);
}

TEST_F(AudioManagerTest, FadeInRunsOnRealTimeWhileTheGameIsPaused) {
  AudioManager* am = CreateManager();
  am->SetMusicVolume(0.8f);
  am->PlayMusic(Clip("tune", 2));
  EXPECT_TRUE(music().isPlaying());
  engine::Time::SetTimeScale(0);
  Frame();  // the first step uses the last frame's real time
  am->FadeInMusic(0.5f);
  // The target of 0.8 over 30 frames is about 0.027 a step. One step at the call and 15 here make
  // 16, or about 0.43, within the tolerance around 0.4. That leaves 14 steps, the lower bound
  // below.
  Frames(15);  // a quarter of a second: about half way
  EXPECT_TRUE(am->musicFading());
  EXPECT_NEAR(music().volume(), 0.4f, 0.03f);
  int more = FramesUntilFadeEnds(am);
  EXPECT_GE(more, 14);
  EXPECT_LE(more, 17);
  EXPECT_FLOAT_EQ(music().volume(), 0.8f);  // exactly the target, not past it
}

TEST_F(AudioManagerTest, FadeOutStopsTheMusicAndRestoresTheVolume) {
  AudioManager* am = CreateManager();
  am->SetMusicVolume(0.6f);
  am->PlayMusic(Clip("tune", 2));
  engine::Time::SetTimeScale(0);
  Frame();
  am->FadeOutMusic(1);
  // From 0.6 over 60 frames each step takes 0.01. After 31 steps the volume is 0.29, and 29 steps
  // remain.
  Frames(30);
  EXPECT_NEAR(music().volume(), 0.3f, 0.03f);
  EXPECT_TRUE(music().isPlaying());
  int more = FramesUntilFadeEnds(am);
  EXPECT_GE(more, 29);
  EXPECT_LE(more, 33);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);  // ready for the next clip
}

TEST_F(AudioManagerTest, FadeInDuringAFadeOutRestartsFromSilence) {
  AudioManager* am = CreateManager();
  am->PlayMusic(Clip("tune", 2));
  am->FadeOutMusic(1);
  Frames(20);
  // 21 of 60 steps bring the volume from 1 down to about 0.65, so the return to 1 below is a real
  // change.
  ASSERT_LT(music().volume(), 0.8f);
  am->StopMusicFade();
  EXPECT_FALSE(am->musicFading());
  EXPECT_FLOAT_EQ(music().volume(), 1.0f);  // stopping a fade restores MusicVolume

  am->FadeOutMusic(1);
  Frames(20);
  am->FadeInMusic(1);
  EXPECT_TRUE(music().isPlaying());
  // No frame has run since the call, so this is its first step alone: 1/60 from silence, not a
  // climb from where the fade-out had got to.
  EXPECT_NEAR(music().volume(), kFrame, 1e-4);  // from 0, one step in
  Frames(30);
  EXPECT_NEAR(music().volume(), 31 * kFrame, 0.02f);
}

TEST_F(AudioManagerTest, ZeroMusicVolumeEndsFadesAtOnce) {
  AudioManager* am = CreateManager();
  am->SetMusicVolume(0);
  am->PlayMusic(Clip("tune", 2));
  am->FadeInMusic(0.5f);
  // No frame is run here: with a target of 0 there is nothing to fade, so both calls finish at
  // once. They still differ in the end, as fading in leaves the music playing and fading out stops
  // it.
  EXPECT_FALSE(am->musicFading());
  EXPECT_EQ(music().volume(), 0);
  EXPECT_TRUE(music().isPlaying());
  am->FadeOutMusic(0.5f);
  EXPECT_FALSE(am->musicFading());
  EXPECT_FALSE(music().isPlaying());
}

// A duration of 0 gives no rate to step by, so the volume has to land on its target directly, at
// 0.5 and not beyond.
TEST_F(AudioManagerTest, ZeroFadeDurationJumpsInOneStep) {
  AudioManager* am = CreateManager();
  am->SetMusicVolume(0.5f);
  am->PlayMusic(Clip("tune", 2));
  am->FadeInMusic(0);
  Frame();
  EXPECT_FALSE(am->musicFading());
  EXPECT_FLOAT_EQ(music().volume(), 0.5f);
  am->FadeOutMusic(0);
  Frame();
  EXPECT_FALSE(am->musicFading());
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(AudioManagerTest, LowPassFilterSwitchesOnTheMusicWithTheAuthoredCutoff) {
  engine::GameObject* go = world.CreateObject("Audio");
  // The object is switched off so that the cutoff can be set before the manager starts. Activating
  // it then passes 500 on to the music, with the filter itself still to be switched.
  go->SetActive(false);
  AudioManager* am = go->AddComponent<AudioManager>();
  am->musicLowPassCutoff = 500;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(music().lowPassCutoff(), 500);
  am->SetLowPassFilter(true);
  EXPECT_TRUE(music().lowPassEnabled());
  am->SetLowPassFilter(false);
  EXPECT_FALSE(music().lowPassEnabled());
}

TEST_F(AudioManagerTest, PlayMusicWithoutAClipLogsAndKeepsTheMusic) {
  AudioManager* am = CreateManager();
  engine::AudioClip* tune = Clip("tune", 2);
  am->PlayMusic(tune);
  // The capture begins after the valid call, so the error it finds can only come from the null
  // clip.
  engine::LogCapture capture;
  am->PlayMusic(nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "AudioManager.PlayMusic: no music clip"));
  EXPECT_EQ(music().clip(), tune);
  EXPECT_TRUE(music().isPlaying());
}

}  // namespace
}  // namespace corvel
