/*
 * Plays short sounds on a set of channels and one looping piece of music, with or without an
 * output device. Play resamples a clip into the channel's own stereo buffer and returns a voice
 * number, which later calls check before they touch the channel. Music is mixed in a device
 * callback, so its state sits behind a mutex. Without a device, end times and the music position
 * still follow the clock, so queries keep working.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/platform/audio_device.h"
#include "engine/time/time.h"

namespace engine {

namespace {

AudioSystem* g_current = nullptr;
constexpr int kRate = platform::AudioDevice::kFrequency;

int16_t ToSample(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Summed as int because 30000 + 10000 does not fit in 16 bits; the result is held at 32767.
int16_t AddSaturated(int16_t a, int16_t b) {
  int sum = static_cast<int>(a) + static_cast<int>(b);
  return static_cast<int16_t>(std::clamp(sum, -32768, 32767));
}

void MixMusic(void* user, int16_t* stereo, int frames) {
  static_cast<MusicSource*>(user)->Mix(stereo, frames);
}

}  // namespace

void MusicSource::SetClip(const AudioClip* clip) {
  std::lock_guard lock(mutex_);
  clip_ = clip;
  position_ = 0;
  if (!clip) playing_ = false;
}

void MusicSource::Play() {
  std::lock_guard lock(mutex_);
  position_ = 0;
  filter_.Reset();
  playing_ = clip_ != nullptr;
}

void MusicSource::Stop() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  position_ = 0;
}

void MusicSource::SetVolume(float volume) {
  std::lock_guard lock(mutex_);
  volume_ = Clamp01(volume);
}

void MusicSource::SetLowPassEnabled(bool on) {
  std::lock_guard lock(mutex_);
  // Filter state is cleared only on the change from off to on; repeating the call while it is on
  // leaves the running filter alone.
  if (on && !lowPass_) {
    filter_.Reset();
    filter_.SetCutoff(cutoff_, static_cast<float>(kRate));
  }
  lowPass_ = on;
}

void MusicSource::SetLowPassCutoff(float hertz) {
  std::lock_guard lock(mutex_);
  cutoff_ = hertz;
  filter_.SetCutoff(hertz, static_cast<float>(kRate));
}

float MusicSource::time() const {
  std::lock_guard lock(mutex_);
  if (!clip_ || clip_->sampleRate() <= 0) return 0;
  return static_cast<float>(position_ / clip_->sampleRate());
}

void MusicSource::Mix(int16_t* stereo, int frames) {
  std::lock_guard lock(mutex_);
  if (!playing_ || !clip_ || clip_->sampleCount() == 0) return;
  const std::vector<float>& samples = clip_->samples();
  const double count = static_cast<double>(samples.size());
  const double step = static_cast<double>(clip_->sampleRate()) / kRate;
  for (int i = 0; i < frames; ++i) {
    auto index = static_cast<size_t>(position_);
    double frac = position_ - static_cast<double>(index);
    float a = samples[index];
    // The neighbour of the last sample wraps to sample 0, which joins the loop's end to its start.
    // At position 10.25 the output is three quarters of sample 10 plus a quarter of sample 11.
    float b = samples[(index + 1) % samples.size()];
    float v = static_cast<float>(a + (b - a) * frac);
    if (lowPass_) v = filter_.Process(v);
    int16_t s = ToSample(v * volume_);
    stereo[2 * i] = AddSaturated(stereo[2 * i], s);
    stereo[2 * i + 1] = AddSaturated(stereo[2 * i + 1], s);
    position_ += step;
    if (position_ >= count) position_ -= count;  // music loops
  }
}

void MusicSource::AdvanceSilently(float seconds) {
  std::lock_guard lock(mutex_);
  if (!playing_ || !clip_ || clip_->sampleCount() == 0) return;
  position_ = std::fmod(position_ + seconds * clip_->sampleRate(),
                        static_cast<double>(clip_->sampleCount()));
}

AudioSystem::AudioSystem(AudioOptions options) : previous_(g_current) {
  g_current = this;
  channels_.resize(std::max(1, options.channels));
  if (!options.enabled) {
    Log::Info("Audio is off: the game runs silent");
  } else {
    std::string error;
    device_ = platform::AudioDevice::Open(static_cast<int>(channels_.size()), error);
    if (!device_) {
      Log::Warningf("No audio device ({}): the game runs silent", error);
    } else {
      // The device may report another number of channels than requested; the list must match it,
      // because its indices are passed straight to the device.
      channels_.resize(device_->channels());
      device_->SetMusicCallback(&MixMusic, &music_);
    }
  }
  lastFrameTime_ = Time::realtimeSinceStartup();
}

AudioSystem::~AudioSystem() {
  // The callback holds a pointer to music_, so it is detached before the device is closed.
  if (device_) device_->SetMusicCallback(nullptr, nullptr);
  device_.reset();
  if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Instance() { return g_current; }

void AudioSystem::EndFrame() {
  double now = Time::realtimeSinceStartup();
  if (!device_) music_.AdvanceSilently(static_cast<float>(now - lastFrameTime_));
  lastFrameTime_ = now;
}

// A voice holds the channel in its low 16 bits and the serial above them: serial 3 on channel 2 is
// 196610. A serial that no longer matches means the channel was reused, so the old voice finds
// nothing.
int AudioSystem::FindChannel(uint64_t voice) const {
  auto index = static_cast<size_t>(voice & 0xffff);
  auto serial = static_cast<uint32_t>(voice >> 16);
  if (voice == 0 || index >= channels_.size() || channels_[index].serial != serial) return -1;
  return static_cast<int>(index);
}

uint64_t AudioSystem::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  if (clip.sampleCount() == 0 || channels_.empty()) return 0;
  pitch = std::max(pitch, 0.01f);
  const double now = Time::realtimeSinceStartup();
  // A free channel, else the one that would finish first.
  size_t chosen = 0;
  // Looping voices end at infinity, so they are passed over while a finite one exists. If every
  // channel is looping, nothing compares below infinity and channel 0 is taken.
  double soonest = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    if (!c.active || c.endsAt <= now) {
      chosen = i;
      soonest = -1;
      break;
    }
    if (c.endsAt < soonest) {
      soonest = c.endsAt;
      chosen = i;
    }
  }
  Channel& channel = channels_[chosen];
  // Source samples per output frame: pitch 2 with a clip at the device rate gives 2, so 1000
  // samples become 500 frames.
  const double step = static_cast<double>(pitch) * clip.sampleRate() / kRate;
  const auto frames = static_cast<size_t>(std::ceil(clip.sampleCount() / step));
  if (device_) {
    // Stop comes before resize, which may move the buffer whose address the device was given.
    device_->Stop(static_cast<int>(chosen));
    channel.frames.resize(frames * 2);
    const std::vector<float>& in = clip.samples();
    for (size_t i = 0; i < frames; ++i) {
      double at = static_cast<double>(i) * step;
      auto index = static_cast<size_t>(at);
      float a = in[std::min(index, in.size() - 1)];
      float b = in[std::min(index + 1, in.size() - 1)];
      int16_t s = ToSample(static_cast<float>(a + (b - a) * (at - static_cast<double>(index))));
      channel.frames[2 * i] = s;
      channel.frames[2 * i + 1] = s;
    }
    device_->Play(static_cast<int>(chosen), channel.frames.data(), static_cast<int>(frames), volume,
                  loop);
  }
  channel.active = true;
  channel.serial = nextSerial_++;
  // Serial 0 is skipped on wrap-around, since on channel 0 it would produce voice 0, the value for
  // no voice.
  if (nextSerial_ == 0) nextSerial_ = 1;
  channel.endsAt =
      loop ? std::numeric_limits<double>::infinity() : now + static_cast<double>(frames) / kRate;
  return (static_cast<uint64_t>(channel.serial) << 16) | chosen;
}

void AudioSystem::Stop(uint64_t voice) {
  int index = FindChannel(voice);
  if (index < 0) return;
  channels_[index].active = false;
  if (device_) device_->Stop(index);
}

void AudioSystem::SetVolume(uint64_t voice, float volume) {
  int index = FindChannel(voice);
  if (index >= 0 && device_) device_->SetVolume(index, volume);
}

bool AudioSystem::IsPlaying(uint64_t voice) const {
  int index = FindChannel(voice);
  return index >= 0 && channels_[index].active &&
         Time::realtimeSinceStartup() < channels_[index].endsAt;
}

int AudioSystem::playingCount() const {
  double now = Time::realtimeSinceStartup();
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(),
                    [now](const Channel& c) { return c.active && now < c.endsAt; }));
}

}  // namespace engine
