#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class AudioClip;
class MusicSource;
}  // namespace engine

namespace corvel {

// The one music player of the run: plays a clip on the music source (the audio system's one
// music stream), fades it in or out over real time (so fades go on while the game's time scale
// is 0), switches the music's low-pass filter, and holds the music and effect volumes, kept in
// the preferences store. The first manager created wins and survives scene loads; later ones
// destroy their object.
class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager, engine::Component)
 public:
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kSFXVolumeKey = "SFXVolume";

  static inline AudioManager* Instance = nullptr;

  // Cut-off of the music's low-pass filter, in hertz.
  float musicLowPassCutoff = 800;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  float MusicVolume() const { return _musicVolume; }
  // Clamped to 0..1; sets the music source's volume and stores the value.
  void SetMusicVolume(float value);
  float SFXVolume() const { return _sfxVolume; }
  // Clamped to 0..1 and stored; effects read it when they start.
  void SetSFXVolume(float value);

  // Plays `clip` on the music source from its start (null: logs an error, plays nothing).
  void PlayMusic(const engine::AudioClip* clip);
  // Stops any running fade, then fades the music from 0 up to MusicVolume.
  void FadeInMusic(float fadeDuration);
  // Stops any running fade, then fades the music down to 0 and stops it.
  void FadeOutMusic(float fadeDuration);
  // Stops a running fade and puts the music source back at MusicVolume.
  void StopMusicFade();
  void SetLowPassFilter(bool isOn);

  bool musicFading() const;
  // The audio system's music stream, or null when the world has no audio system.
  engine::MusicSource* musicSource() const;

 private:
  engine::Routine FadeInRoutine(float fadeDuration);
  engine::Routine FadeOutRoutine(float fadeDuration);

  float _musicVolume = 1;
  float _sfxVolume = 1;
  engine::RoutineHandle _musicFadeCR;
};

}  // namespace corvel
