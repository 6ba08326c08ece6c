/*
 * Loads the real content directory and checks that the game's sounds are usable: the clips exist,
 * are loud enough to hear, and play through the real pooled template. Loading collects its
 * problems as text, and only those about sounds, effects or the sound template fail the test. Each
 * effect is then looked up by name and played through a pool and a manager set up as in the other
 * audio tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sound_content.h"
#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/data/project_settings.h"
#include "tests/game/audio/audio_fixture.h"

namespace corvel {
namespace {

// The root mean square measures loudness whatever the sign of the samples: 0.3 and -0.4 give
// sqrt(0.25 / 2), about 0.35. An empty clip gives 0, and so counts as silent instead of dividing
// by zero.
float Rms(const engine::AudioClip& clip) {
  double sum = 0;
  for (float s : clip.samples()) sum += static_cast<double>(s) * s;
  return clip.sampleCount() ? static_cast<float>(std::sqrt(sum / clip.sampleCount())) : 0;
}

// The authored sounds, effects and the "Sound" template load from the real content, and every
// effect plays through the real pooled template.
class AudioContentTest : public testing::AudioFixture {
 protected:
  // The content registry is shared by the whole process, so it is emptied before the world is set
  // up and again after the tear-down, to keep other tests' assets out and these from staying
  // behind.
  void SetUp() override {
    engine::Content::Instance().Clear();
    AudioFixture::SetUp();
  }
  void TearDown() override {
    AudioFixture::TearDown();
    engine::Content::Instance().Clear();
  }
};

TEST_F(AudioContentTest, AuthoredSoundsAndEffectsLoadAndPlay) {
  const std::filesystem::path dir = CORVEL_CONTENT_DIR;
  std::vector<std::string> problems;
  engine::LoadProjectSettings(world, dir, problems);
  for (std::string& p : engine::LoadSoundContent(dir)) problems.push_back(p);
  for (std::string& p : engine::Content::Instance().Load(world, dir)) problems.push_back(p);
  for (const std::string& p : problems) {
    bool ours = p.find("sounds/") != std::string::npos || p.find("sfx/") != std::string::npos ||
                p.find("Sound.json") != std::string::npos;
    // Problems are collected from all three loaders first, so one run reports every sound problem
    // at once.
    EXPECT_FALSE(ours) << p;
  }

  const char* effects[] = {"FootstepSFX",  "HeroHurtSFX", "HeroDeathSFX",   "ReloadStartSFX",
                           "ReloadEndSFX", "LevelUpSFX",  "PowerupMenuSFX", "YouSurvivedSFX",
                           "YouDiedSFX",   "ClickSFX"};
  engine::GameObject* sound = engine::Assets().Find<engine::GameObject>("Sound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->tag(), "Sound");
  // The template from the content goes into the pool here in place of the bare one from
  // AddSoundPool.
  pooler->AddObject("Sound", sound, -1, 99999, 0);
  CreateManager();
  for (const char* name : effects) {
    auto* sfx = dynamic_cast<SoundEffectSO*>(engine::Assets().Find<engine::DataAsset>(name));
    ASSERT_NE(sfx, nullptr) << name;
    ASSERT_FALSE(sfx->clips.empty()) << name;
    for (const auto& clip : sfx->clips) {
      ASSERT_TRUE(clip) << name;
      EXPECT_GT(Rms(*clip.Get()), 0.01f) << clip.name() << " is silent";
    }
    engine::AudioSource* source = sfx->Play();
    ASSERT_NE(source, nullptr) << name;
    EXPECT_GT(source->volume, 0) << name;
  }

  // The battle tune loops for a while and is not silent.
  const engine::AudioClip* music = engine::Assets().Find<engine::AudioClip>("battle_music");
  ASSERT_NE(music, nullptr);
  // The length is in seconds, with wide bounds that allow the tune to be edited but catch a stub
  // or a runaway file.
  EXPECT_GT(music->length(), 8.0f);
  EXPECT_LT(music->length(), 30.0f);
  EXPECT_GT(Rms(*music), 0.02f);
}

}  // namespace
}  // namespace corvel
