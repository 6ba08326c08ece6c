/*
 * Turns linear progress into eased progress. Evaluate pins both ends, then picks a curve. Most
 * families define only their "in" shape: "out" is that shape mirrored as 1 - in(1 - t), and InOut
 * joins a half-size copy of each.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/math/vector.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, where t is 1/2.75, 2/2.75 and 2.5/2.75. The added
// constants are the low points of the later arcs.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// With InQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would leave about 0.001 at the start, hence the explicit zero.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Dips below zero first: t = 0.5 gives about -0.088, so callers must accept values outside 0..1.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // The shift of 1.075 is one plus a quarter of the 0.3 period, which makes the curve arrive at
  // exactly 1.
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * kPi) / 0.3f);
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return InQuad(t);
    case Ease::EaseOutQuad: return 1 - InQuad(1 - t);
    case Ease::EaseInOutQuad: return InOut(InQuad, t);
    case Ease::EaseInCubic: return InCubic(t);
    case Ease::EaseOutCubic: return 1 - InCubic(1 - t);
    case Ease::EaseInOutCubic: return InOut(InCubic, t);
    case Ease::EaseInQuart: return InQuart(t);
    case Ease::EaseOutQuart: return 1 - InQuart(1 - t);
    case Ease::EaseInOutQuart: return InOut(InQuart, t);
    case Ease::EaseInSine: return InSine(t);
    case Ease::EaseOutSine: return std::sin(t * kPi / 2);
    case Ease::EaseInOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::EaseInExpo: return InExpo(t);
    case Ease::EaseOutExpo: return 1 - InExpo(1 - t);
    case Ease::EaseInOutExpo: return InOut(InExpo, t);
    case Ease::EaseInBack: return InBack(t);
    case Ease::EaseOutBack: return 1 - InBack(1 - t);
    case Ease::EaseInOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      // Here u runs from -1 to 0, so the curve overshoots 1 before settling.
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::EaseInElastic: return InElastic(t);
    case Ease::EaseOutElastic: return 1 - InElastic(1 - t);
    case Ease::EaseInOutElastic: return InOut(InElastic, t);
    case Ease::EaseInBounce: return InBounce(t);
    case Ease::EaseOutBounce: return OutBounce(t);
    case Ease::EaseInOutBounce: return InOut(InBounce, t);
    case Ease::Count: break;
  }
  // Reached for Count or a value outside the enum, which then behave as linear.
  return t;
}

}  // namespace engine
