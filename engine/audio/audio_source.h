#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/data/archive.h"
#include "engine/object/component.h"

namespace engine {

// A sound source on a scene object (the pooled "Sound" objects carry one): a clip played at a
// volume and a pitch (the playback speed: 2 is twice as fast and an octave higher). Switching
// the object off stops it.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource, Component)
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnEnable = false;

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  void SetClip(AudioClip* c) { clip.Set(c, c ? std::string_view(c->name()) : std::string_view()); }
  void SetVolume(float v);
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds the current clip lasts at the current pitch.
  float playbackLength() const;

 private:
  uint64_t voice_ = 0;
};

}  // namespace engine
