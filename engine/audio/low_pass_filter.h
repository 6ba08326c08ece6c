#pragma once

namespace engine {

// A second-order low-pass filter (12 dB per octave above the cut-off, no resonance peak).
class LowPassFilter {
 public:
  void SetCutoff(float hertz, float sampleRate);
  float cutoff() const { return cutoff_; }
  float Process(float x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  float cutoff_ = 0;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
