#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

// The global random generator (PCG32). Seeded from the command line so runs can be replayed.
class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t seed() { return seed_; }
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max), the upper end excluded; equal bounds give the bound.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float value();
  // Uniform over the unit disc.
  static Vec2 insideUnitCircle();
  static uint32_t NextUInt();

 private:
  static inline uint64_t state_ = 0x853c49e6748fea9bULL;
  static inline uint64_t seed_ = 0;
};

}  // namespace engine
