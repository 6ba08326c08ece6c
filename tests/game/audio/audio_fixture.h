/*
 * Gives audio tests a small world that runs without sound output and moves only when a test calls
 * Frame(). SetUp puts shared state back to known values before adding the audio system and the
 * pooler; tests then add a manager, clips or a sound pool as they need them. The fixture owns the
 * clips it makes, and the tests handle plain pointers to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/preferences.h"
#include "engine/time/time.h"
#include "game/audio/audio_manager.h"
#include "game/audio/sound_effect_so.h"
#include "game/core/cd_data.h"
#include "game/core/object_pooler.h"

namespace corvel::testing {

// A headless world with a silent audio system, a shared pooler holding the "Sound" pool, and
// clean volume preferences.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    // Time scale, game time and preferences outlive a single test, so they are reset here. With
    // the two volume keys gone, a manager starts from its default volumes unless the test stores
    // some first.
    engine::Time::SetTimeScale(1);
    CDData::time = 0;
    engine::Preferences::Shared().DeleteKey(AudioManager::kMusicVolumeKey);
    engine::Preferences::Shared().DeleteKey(AudioManager::kSFXVolumeKey);
    audio = world.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOptions{false}));
    pooler = world.CreateObject("Pooler")->AddComponent<ObjectPooler>();
  }
  // Tests may pause the game by setting the scale to 0, which would otherwise carry over into the
  // next one.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // Registers the "Sound" pool: a template carrying one audio source.
  void AddSoundPool(int createMax = 99999) {
    engine::GameObject* sound = world.CreateTemplateObject("Sound");
    sound->SetTag("Sound");
    sound->AddComponent<engine::AudioSource>();
    pooler->AddObject("Sound", sound, -1, createMax, 0);
  }
  AudioManager* CreateManager(const std::string& name = "Audio") {
    return world.CreateObject(name)->AddComponent<AudioManager>();
  }
  // A constant clip of the given length in seconds.
  engine::AudioClip* Clip(const std::string& name, float seconds) {
    // The product is cut down to whole samples. The level of 0.25 is constant, so a clip is never
    // silent.
    auto count = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    clips.push_back(std::make_unique<engine::AudioClip>(name, std::vector<float>(count, 0.25f)));
    // The vector holds pointers, so a clip stays where it is when more are added, and earlier
    // results remain valid.
    return clips.back().get();
  }
  // A sound effect over `count` clips named "c0", "c1", ...
  SoundEffectSO Effect(int count, float seconds = 0.1f) {
    SoundEffectSO sfx;
    sfx.SetName("TestSFX");
    for (int i = 0; i < count; ++i) {
      std::string name = "c" + std::to_string(i);
      // A clip reference is made of the clip and its name. A count of 0 leaves the effect without
      // clips.
      sfx.clips.emplace_back(Clip(name, seconds), name);
    }
    return sfx;
  }
  void Frame(float realDelta = kFrame) {
    // The clock advances by real time whatever the time scale is, so a paused game still sees time
    // pass.
    now += realDelta;
    world.RunFrame(realDelta, now);
  }
  void Frames(int n, float realDelta = kFrame) {
    for (int i = 0; i < n; ++i) Frame(realDelta);
  }
  engine::MusicSource& music() { return audio->music(); }

  engine::World world;
  engine::AudioSystem* audio = nullptr;
  ObjectPooler* pooler = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  double now = 0;
};

}  // namespace corvel::testing
