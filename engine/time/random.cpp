/*
 * Produces repeatable random numbers from one shared 64-bit state. Every draw goes through
 * NextUInt, so each call shifts all later results.
 */
#include "engine/time/random.h"

#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::value() {
  // 24 bits over [0, 2^24], so both 0 and 1 can come out.
  return static_cast<float>(NextUInt() % 16777217u) / 16777216.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits so that the difference cannot overflow an int. Range(-2, 3) has span 5; a
  // draw of 2147483648 scales to 2 and gives 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min +
                          static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

Vec2 Random::insideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
