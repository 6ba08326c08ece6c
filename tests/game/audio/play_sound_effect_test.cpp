/*
 * Tests two components that play a sound effect, one on request and one on a collision, by
 * counting the active objects of the "Sound" pool. The fixture adds that pool before each test, so
 * a playback shows up as one more active object.
 */
#include "game/audio/play_sound_effect.h"

#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "game/audio/play_sfx_on_contact.h"
#include "tests/game/audio/audio_fixture.h"

namespace corvel {
namespace {

class PlaySoundEffectTest : public testing::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AddSoundPool();
  }
  int playing() const { return pooler->GetPoolActiveCount("Sound"); }
};

TEST_F(PlaySoundEffectTest, PlaysItsEffectWhenSet) {
  SoundEffectSO sfx = Effect(1);
  auto* button = world.CreateObject("ClickSFX")->AddComponent<Audio::PlaySoundEffect>();
  button->Play();  // no effect: nothing
  EXPECT_EQ(playing(), 0);
  button->soundFX = engine::AssetRef<SoundEffectSO>(&sfx, "TestSFX");
  button->Play();
  EXPECT_EQ(playing(), 1);
}

TEST_F(PlaySoundEffectTest, ContactPlaysWhenTheOtherTagContainsTheHitTag) {
  SoundEffectSO sfx = Effect(1);
  auto* wall = world.CreateObject("Wall")->AddComponent<PlaySFXOnContact>();
  wall->hitTag = "Enemy";
  wall->soundFX = engine::AssetRef<SoundEffectSO>(&sfx, "TestSFX");
  struct Case {
    const char* tag;
    bool plays;
  };
  const Case cases[] = {{"Enemy", true},   {"EnemyChampion", true}, {"BossEnemy", true},
                        {"Player", false}, {"enemy", false},        {"", false}};
  for (const Case& c : cases) {
    engine::GameObject* other = world.CreateObject("Other");
    other->SetTag(c.tag);
    engine::Collision2D contact;
    contact.gameObject = other;
    // Sounds of earlier cases may still be active, since no frame runs in this loop, so each case
    // compares with its own starting count: "EnemyChampion" must add one, "enemy" none because
    // case matters.
    int before = playing();
    wall->OnCollisionEnter2D(contact);
    EXPECT_EQ(playing() - before, c.plays ? 1 : 0) << "tag '" << c.tag << "'";
  }
}

}  // namespace
}  // namespace corvel
