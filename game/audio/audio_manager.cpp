/*
 * Keeps one music controller alive across scenes and applies the stored volumes to the audio
 * system's music stream. Awake settles which instance stays, then loads both volumes from the
 * preferences through the setters, which clamp, apply and store them. The fades are routines that
 * move only the stream's volume and leave _musicVolume alone, so it remains the level to return
 * to. Every call asks musicSource() for the stream and copes with null, so a world without audio
 * stays silent.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/preferences.h"
#include "engine/time/time.h"

namespace corvel {

namespace {

// Volumes live in 0..1; anything else (a hand-edited store, NaN) is brought back into it. The
// music stream clamps its own volume, so a target above 1 would keep a fade-in waiting forever.
float ClampVolume(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }

}  // namespace

// Only the cutoff goes through the archive; the two volumes belong to the preferences store.
void AudioManager::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("musicLowPassCutoff", musicLowPassCutoff);
}

void AudioManager::Awake() {
  // A later duplicate leaves before it touches Instance, the music stream or the preferences.
  if (Instance && Instance != this) {
    gameObject()->Destroy();
    return;
  }
  Instance = this;
  gameObject()->world().DontDestroyOnLoad(gameObject());
  if (engine::MusicSource* music = musicSource()) {
    music->SetLowPassCutoff(musicLowPassCutoff);
  } else {
    engine::Log::Error("AudioManager: the world has no audio system; music stays silent");
  }
  engine::Preferences& prefs = engine::Preferences::Shared();
  // The default of 1 applies when nothing is stored. Going through the setters also writes the
  // clamped value back, so a stored 3 becomes 1.
  SetMusicVolume(prefs.GetFloat(kMusicVolumeKey, 1));
  SetSFXVolume(prefs.GetFloat(kSFXVolumeKey, 1));
}

void AudioManager::OnDestroy() {
  // The check matters for duplicates: their destruction must not clear the pointer to the
  // surviving manager.
  if (Instance == this) Instance = nullptr;
}

engine::MusicSource* AudioManager::musicSource() const {
  engine::AudioSystem* audio = engine::AudioSystem::Instance();
  return audio ? &audio->music() : nullptr;
}

void AudioManager::SetMusicVolume(float value) {
  _musicVolume = ClampVolume(value);
  if (engine::MusicSource* music = musicSource()) music->SetVolume(_musicVolume);
  engine::Preferences::Shared().SetFloat(kMusicVolumeKey, _musicVolume);
}

void AudioManager::SetSFXVolume(float value) {
  _sfxVolume = ClampVolume(value);
  engine::Preferences::Shared().SetFloat(kSFXVolumeKey, _sfxVolume);
}

void AudioManager::PlayMusic(const engine::AudioClip* clip) {
  if (!clip) {
    engine::Log::Error("AudioManager.PlayMusic: no music clip given");
    return;
  }
  engine::MusicSource* music = musicSource();
  if (!music) return;
  music->SetClip(clip);
  music->Play();
}

void AudioManager::FadeInMusic(float fadeDuration) {
  // The old fade has to end first, or two routines would move the same volume at once.
  StopMusicFade();
  _musicFadeCR = StartRoutine(FadeInRoutine(fadeDuration));
}

void AudioManager::FadeOutMusic(float fadeDuration) {
  StopMusicFade();
  _musicFadeCR = StartRoutine(FadeOutRoutine(fadeDuration));
}

bool AudioManager::musicFading() const {
  return engine::RoutineScheduler::Current().IsRunning(_musicFadeCR);
}

void AudioManager::StopMusicFade() {
  // With no fade running the stream's volume is left as it is.
  if (!musicFading()) return;
  StopRoutine(_musicFadeCR);
  _musicFadeCR = {};
  if (engine::MusicSource* music = musicSource()) music->SetVolume(_musicVolume);
}

void AudioManager::SetLowPassFilter(bool isOn) {
  if (engine::MusicSource* music = musicSource()) music->SetLowPassEnabled(isOn);
}

// Both fades step by the unscaled frame time, so they run while the game is paused. A duration
// of 0 or less finishes in one step instead of dividing by zero.
engine::Routine AudioManager::FadeInRoutine(float fadeDuration) {
  engine::MusicSource* music = musicSource();
  if (!music) co_return;
  music->SetVolume(0);
  while (music->volume() < _musicVolume) {
    // The step is a share of the target volume: at volume 0.8, a duration of 2 s and a frame of
    // 0.1 s it is 0.04, so the fade takes about 20 frames.
    float step = fadeDuration > 0 ? _musicVolume * engine::Time::unscaledDeltaTime() / fadeDuration
                                  : _musicVolume;
    music->SetVolume(music->volume() + step);
    co_await engine::NextFrame{};
  }
  // The last step can pass the target: with a target of 0.5 and steps of 0.2 the volume goes 0.2,
  // 0.4, 0.6 and is then set to exactly 0.5.
  music->SetVolume(_musicVolume);
  _musicFadeCR = {};
}

engine::Routine AudioManager::FadeOutRoutine(float fadeDuration) {
  engine::MusicSource* music = musicSource();
  if (!music) co_return;
  while (music->volume() > 0) {
    float step = fadeDuration > 0 ? _musicVolume * engine::Time::unscaledDeltaTime() / fadeDuration
                                  : music->volume();
    music->SetVolume(music->volume() - step);
    co_await engine::NextFrame{};
  }
  music->Stop();
  // With the stream stopped, the volume is put back so that the next PlayMusic is heard without a
  // fade-in.
  music->SetVolume(_musicVolume);
  _musicFadeCR = {};
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::AudioManager)
