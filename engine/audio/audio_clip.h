#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono samples in -1..1. Registered as an asset by name (the sounds under
// content/sounds/ are synthesised into clips at start-up).
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  // Seconds at pitch 1.
  float length() const {
    return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_)
                           : 0;
  }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = kSampleRate;
};

}  // namespace engine
