/*
 * Turns a cut-off into the coefficients of a two-pole filter and runs samples through it one by
 * one, each output depending on the two inputs and two outputs before it.
 */
#include "engine/audio/low_pass_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"

namespace engine {

void LowPassFilter::SetCutoff(float hertz, float sampleRate) {
  // Kept below the Nyquist frequency, where the design breaks down.
  float f = std::clamp(hertz, 10.0f, sampleRate * 0.45f);
  cutoff_ = f;
  constexpr float kQ = 0.70710678f;
  float w = 2 * kPi * f / sampleRate;
  float cosw = std::cos(w);
  float alpha = std::sin(w) / (2 * kQ);
  // Dividing by a0 here spares Process a division per sample.
  float a0 = 1 + alpha;
  b0_ = (1 - cosw) / 2 / a0;
  b1_ = (1 - cosw) / a0;
  b2_ = b0_;
  a1_ = -2 * cosw / a0;
  a2_ = (1 - alpha) / a0;
}

float LowPassFilter::Process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace engine
