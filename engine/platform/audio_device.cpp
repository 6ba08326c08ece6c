/*
 * Plays 16-bit stereo sound effects on numbered mixer channels and feeds music from a callback,
 * all through SDL_mixer. Open starts the SDL audio subsystem, then the mixer, and the destructor
 * undoes both in reverse. Samples are not copied, so the frames given to Play must stay alive
 * until that channel finishes or is stopped. The music callback runs on the audio thread.
 */
#include "engine/platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

namespace engine::platform {

struct AudioDevice::Impl {
  int channels = 0;
  std::vector<Mix_Chunk> chunks;  // one per channel, pointing at the caller's frames
  MusicCallback music = nullptr;
  void* musicUser = nullptr;
};

namespace {

void MusicHook(void* user, Uint8* stream, int bytes) {
  auto* impl = static_cast<AudioDevice::Impl*>(user);
  if (impl->music) {
    // A stereo frame is 4 bytes, so a 4096-byte buffer asks the callback for 1024 frames.
    impl->music(impl->musicUser, reinterpret_cast<int16_t*>(stream),
                bytes / static_cast<int>(2 * sizeof(int16_t)));
  }
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int channels, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // No allowed changes: SDL converts to whatever the hardware wants, we always see this format.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->channels = Mix_AllocateChannels(std::max(1, channels));
  // Sized once and never resized: the mixer keeps pointers to these elements while they play.
  impl->chunks.assign(impl->channels, Mix_Chunk{0, nullptr, 0, MIX_MAX_VOLUME});
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AudioDevice::~AudioDevice() {
  // Unhook first, because the hook holds a pointer to impl_, which is freed after this body.
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::channels() const { return impl_->channels; }

void AudioDevice::Play(int channel, const int16_t* stereo, int frames, float volume, bool loop) {
  if (channel < 0 || channel >= impl_->channels) return;
  // The mixer may still be reading this channel's chunk, so it must stop before the fields change.
  Mix_HaltChannel(channel);
  Mix_Chunk& chunk = impl_->chunks[channel];
  // Zero tells SDL_mixer that it does not own the samples.
  chunk.allocated = 0;
  chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(stereo));
  chunk.alen = static_cast<Uint32>(frames) * 2 * sizeof(int16_t);
  chunk.volume = MIX_MAX_VOLUME;
  // Volume is clamped, then scaled to the mixer's 0 to 128 range: 0.5 gives 64.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  Mix_PlayChannel(channel, &chunk, loop ? -1 : 0);
}

void AudioDevice::Stop(int channel) {
  if (channel >= 0 && channel < impl_->channels) Mix_HaltChannel(channel);
}

void AudioDevice::SetVolume(int channel, float volume) {
  if (channel >= 0 && channel < impl_->channels) {
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
}

bool AudioDevice::Playing(int channel) const {
  return channel >= 0 && channel < impl_->channels && Mix_Playing(channel) != 0;
}

void AudioDevice::SetMusicCallback(MusicCallback callback, void* user) {
  // Hooking takes the mixer's lock, so the audio thread never sees a half-made change.
  Mix_HookMusic(nullptr, nullptr);
  impl_->music = callback;
  impl_->musicUser = user;
  if (callback) Mix_HookMusic(&MusicHook, impl_.get());
}

}  // namespace engine::platform
