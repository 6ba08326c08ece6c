/*
 * Turns a sound effect asset into one playback: picks a source, takes the next clip, draws volume
 * and pitch, and starts it. Play works on the caller's source or on one borrowed from the pool,
 * and only a borrowed one is scheduled to go back. GetAudioClip advances playIndex on the asset
 * itself, so everything that plays the same asset shares one sequence.
 */
#include "game/audio/sound_effect_so.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/random.h"
#include "game/audio/audio_manager.h"
#include "game/core/object_pooler.h"

namespace corvel {

void FloatRange::Fields(engine::Archive& a) {
  a.Field("min", min);
  a.Field("max", max);
}

void IntRange::Fields(engine::Archive& a) {
  a.Field("min", min);
  a.Field("max", max);
}

void SoundEffectSO::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("clips", clips);
  a.Field("volume", volume);
  a.Field("useSemitones", useSemitones);
  a.Field("semitones", semitones);
  a.Field("pitch", pitch);
  a.Field("playOrder", playOrder);
  a.Field("playIndex", playIndex);
}

engine::AudioSource* SoundEffectSO::Play(engine::AudioSource* audioSourceParam) {
  if (clips.empty()) {
    engine::Log::Errorf("Missing sound clips for {}", name());
    return nullptr;
  }
  engine::AudioSource* source = audioSourceParam;
  engine::Transform* pooled = nullptr;
  if (!source) {
    ObjectPooler* pooler = ObjectPooler::SharedInstance;
    if (!pooler) {
      engine::Log::Errorf("{} cannot play: there is no ObjectPooler for the \"{}\" pool", name(),
                          kPoolTag);
      return nullptr;
    }
    pooled = pooler->GetPooledObject(kPoolTag);
    if (!pooled) return nullptr;
    // From here on the pooled object is taken, so each way out has to return it, now or by a timed
    // release.
    source = pooled->gameObject()->GetComponent<engine::AudioSource>();
    if (!source) {
      engine::Log::Errorf("The pooled \"{}\" object has no AudioSource", kPoolTag);
      pooler->Release(pooled);
      return nullptr;
    }
  }
  engine::AudioClip* clip = GetAudioClip();
  // Setting a clip copies its name; a source replaying the same clip keeps it.
  if (source->clip.Get() != clip) source->SetClip(clip);
  float drawnVolume = engine::Random::Range(volume.min, volume.max);
  // The effect volume is read once per playback: a drawn 0.5 at an effect volume of 0.6 starts at
  // 0.3. Without a manager the drawn value is used unscaled.
  if (AudioManager::Instance) drawnVolume *= AudioManager::Instance->SFXVolume();
  source->volume = drawnVolume;
  source->pitch = DrawPitch();
  source->Play();
  if (pooled) {
    // The clip plays sped up or slowed down by the pitch; the object returns when it ends. The
    // mixer plays pitches below 0.01 at 0.01, and so does this count.
    float seconds = clip ? clip->length() : 0.0f;
    // A clip of 1.5 s at pitch 2 gives 1500 / 2 = 750 ms. A null clip gives 0.
    int lengthMs = static_cast<int>(std::floor(seconds * 1000.0f / std::max(source->pitch, 0.01f)));
    ObjectPooler::SharedInstance->TimeOutRelease(pooled, lengthMs);
  }
  return source;
}

engine::AudioClip* SoundEffectSO::GetAudioClip() {
  const int count = static_cast<int>(clips.size());
  if (count == 0) return nullptr;
  // The clip is picked before the index moves, so the first playback uses the stored playIndex
  // even in random order. An index outside the list, such as one left from a longer list, falls
  // back to the first clip.
  engine::AudioClip* clip = clips[playIndex >= 0 && playIndex < count ? playIndex : 0].Get();
  switch (playOrder) {
    case SoundClipPlayOrder::random: playIndex = engine::Random::Range(0, count); break;
    case SoundClipPlayOrder::in_order: playIndex = (playIndex + 1) % count; break;
    // Adding count before the modulo keeps the index from going negative: with 3 clips, 0 becomes
    // (0 + 3 - 1) % 3 = 2.
    case SoundClipPlayOrder::reverse: playIndex = (playIndex + count - 1) % count; break;
  }
  return clip;
}

float SoundEffectSO::DrawPitch() const {
  if (!useSemitones) return engine::Random::Range(pitch.min, pitch.max);
  // The upper bound is left out: bounds of -2 and 3 draw -2 to 2. A draw of 12 gives a pitch of
  // about 2, one octave up.
  int k = engine::Random::Range(semitones.min, semitones.max);
  return std::pow(SEMITONES_TO_PITCH_CONVERSION_UNIT, static_cast<float>(k));
}

void SoundEffectSO::SyncPitchAndSemitones() {
  if (useSemitones) {
    pitch.min = std::pow(SEMITONES_TO_PITCH_CONVERSION_UNIT, static_cast<float>(semitones.min));
    pitch.max = std::pow(SEMITONES_TO_PITCH_CONVERSION_UNIT, static_cast<float>(semitones.max));
  } else {
    // Inverts the power above and rounds to the nearest semitone: a pitch of 1.5 gives about 7.02,
    // so 7. The pitch bounds must be above 0 for the logarithm.
    const float unit = std::log10(SEMITONES_TO_PITCH_CONVERSION_UNIT);
    semitones.min = static_cast<int>(std::lround(std::log10(pitch.min) / unit));
    semitones.max = static_cast<int>(std::lround(std::log10(pitch.max) / unit));
  }
}

}  // namespace corvel

ENGINE_REGISTER_ASSET(corvel::SoundEffectSO)
