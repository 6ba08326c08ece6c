/*
 * Plays a clip through the current AudioSystem and keeps the voice number it returns, so that
 * later volume changes, stops and queries reach that sound. Play stops the previous voice first,
 * so a source holds one sound at a time. Without a system, nothing plays.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/data/type_registry.h"

namespace engine {

void AudioSource::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("clip", clip);
  a.Field("volume", volume);
  a.Field("pitch", pitch);
  a.Field("loop", loop);
  a.Field("playOnEnable", playOnEnable);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetVolume(float v) {
  volume = v;
  if (auto* audio = AudioSystem::Instance()) audio->SetVolume(voice_, v);
}

void AudioSource::Play() {
  auto* audio = AudioSystem::Instance();
  if (!audio || !clip) return;
  audio->Stop(voice_);
  voice_ = audio->Play(*clip.Get(), volume, pitch, loop);
}

void AudioSource::Stop() {
  if (auto* audio = AudioSystem::Instance()) audio->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  auto* audio = AudioSystem::Instance();
  return audio && audio->IsPlaying(voice_);
}

// The floor of 0.01 matches AudioSystem::Play. A 2 s clip at pitch 2 lasts 1 s.
float AudioSource::playbackLength() const {
  return clip ? clip->length() / std::max(pitch, 0.01f) : 0;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioSource)
