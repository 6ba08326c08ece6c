#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine::platform {

// The sound output through SDL_mixer: 44100 Hz, 16-bit stereo, a number of mixing channels for
// sound effects and one music stream filled by a callback on the audio thread.
class AudioDevice {
 public:
  static constexpr int kFrequency = 44100;

  // Null, with the reason, when there is no usable audio device.
  static std::unique_ptr<AudioDevice> Open(int channels, std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int channels() const;
  // Plays interleaved stereo frames on a channel; they must stay untouched until the channel
  // stops. Volume 0..1.
  void Play(int channel, const int16_t* stereo, int frames, float volume, bool loop);
  void Stop(int channel);
  void SetVolume(int channel, float volume);
  bool Playing(int channel) const;

  // Fills `frames` interleaved stereo frames (already silent) with the music, on the audio
  // thread (the callback guards its own state). Null stops the music stream.
  using MusicCallback = void (*)(void* user, int16_t* stereo, int frames);
  void SetMusicCallback(MusicCallback callback, void* user);

  struct Impl;

 private:
  explicit AudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::platform
