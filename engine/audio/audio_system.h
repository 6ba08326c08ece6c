#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/low_pass_filter.h"
#include "engine/object/world.h"

namespace engine {

namespace platform {
class AudioDevice;
}

// The one music stream: a looping clip with a volume and a switchable low-pass filter that
// touches the music only. It belongs to the audio system, so it keeps playing across scene loads.
class MusicSource {
 public:
  static constexpr float kDefaultCutoff = 800;

  const AudioClip* clip() const { return clip_; }
  void SetClip(const AudioClip* clip);
  // From the start of the clip.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool lowPassEnabled() const { return lowPass_; }
  void SetLowPassEnabled(bool on);
  float lowPassCutoff() const { return cutoff_; }
  void SetLowPassCutoff(float hertz);
  // Seconds into the clip (real time; headless it still moves).
  float time() const;

  // Adds the music to interleaved stereo frames (the audio thread, or a test).
  void Mix(int16_t* stereo, int frames);
  // Advances the position when there is no device to do it.
  void AdvanceSilently(float seconds);

 private:
  mutable std::mutex mutex_;
  const AudioClip* clip_ = nullptr;
  bool playing_ = false;
  double position_ = 0;  // samples into the clip
  float volume_ = 1;
  bool lowPass_ = false;
  float cutoff_ = kDefaultCutoff;
  LowPassFilter filter_;
};

struct AudioOptions {
  // Off: silent (a log line says so), everything else still works.
  bool enabled = true;
  // Mixing channels for sound effects; more than this many at once steal the oldest.
  int channels = 64;
};

// Music and sound effects through the platform's audio device. Everything runs on real time:
// a paused game (time scale 0) still plays its sounds. Without a device (headless, or a machine
// with no sound) all of it runs silently with the same timing.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The live audio system (of the current world), or null.
  static AudioSystem* Instance();

  void EndFrame() override;

  bool deviceOpen() const { return device_ != nullptr; }
  MusicSource& music() { return music_; }

  // A voice for one playback: the clip resampled by pitch (a faster, higher sound for pitch
  // above 1). Returns a handle for the calls below, or 0 when nothing plays.
  uint64_t Play(const AudioClip& clip, float volume, float pitch, bool loop);
  void Stop(uint64_t voice);
  void SetVolume(uint64_t voice, float volume);
  bool IsPlaying(uint64_t voice) const;
  int playingCount() const;

 private:
  struct Channel {
    std::vector<int16_t> frames;  // resampled stereo, reused
    uint32_t serial = 0;
    double endsAt = 0;  // real seconds; +inf while looping
    bool active = false;
  };
  int FindChannel(uint64_t voice) const;

  std::unique_ptr<platform::AudioDevice> device_;
  MusicSource music_;
  std::vector<Channel> channels_;
  uint32_t nextSerial_ = 1;
  double lastFrameTime_ = 0;
  AudioSystem* previous_;
};

}  // namespace engine
