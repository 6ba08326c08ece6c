#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"

namespace engine {
class Archive;
class AudioSource;
}  // namespace engine

namespace corvel {

enum class SoundClipPlayOrder { random = 0, in_order = 1, reverse = 2 };

// Inclusive bounds of a drawn value.
struct FloatRange {
  float min = 0;
  float max = 0;
  void Fields(engine::Archive& a);
};

// Semitone bounds: draws include min and exclude max (equal bounds give the bound).
struct IntRange {
  int min = 0;
  int max = 0;
  void Fields(engine::Archive& a);
};

// A sound effect: a set of clips, the next one chosen at random, in order or in reverse, and the
// ranges every playback draws its volume and pitch from. Played on a pooled "Sound" object that
// goes back to its pool when the clip, sped up or slowed down by the pitch, has finished.
class SoundEffectSO : public engine::DataAsset {
  ENGINE_REFLECTED(SoundEffectSO, engine::DataAsset)
 public:
  // One equal-tempered semitone as a pitch factor.
  static constexpr float SEMITONES_TO_PITCH_CONVERSION_UNIT = 1.05946f;
  static constexpr const char* kPoolTag = "Sound";

  std::vector<engine::AssetRef<engine::AudioClip>> clips;
  FloatRange volume{0.5f, 0.5f};
  bool useSemitones = false;
  IntRange semitones{0, 0};
  FloatRange pitch{1, 1};
  SoundClipPlayOrder playOrder = SoundClipPlayOrder::random;
  // The clip the next playback uses; every playback moves it. Lives with the asset for the run.
  int32_t playIndex = 0;

  void Fields(engine::Archive& a) override;

  // Plays the next clip on `audioSourceParam`, or on a source taken from the "Sound" pool when
  // none is given. Returns the source used, or null (no clips: an error line; pool refused:
  // silently skipped).
  engine::AudioSource* Play(engine::AudioSource* audioSourceParam = nullptr);
  // The clip at playIndex (index 0 when playIndex is out of range), then moves playIndex.
  engine::AudioClip* GetAudioClip();
  // Authoring aid: derives pitch from semitones (useSemitones) or semitones from pitch.
  void SyncPitchAndSemitones();
  // The pitch factor of one playback, drawn from semitones or pitch.
  float DrawPitch() const;
};

}  // namespace corvel

ENGINE_ENUM_NAMES(corvel::SoundClipPlayOrder, "random", "in_order", "reverse");
