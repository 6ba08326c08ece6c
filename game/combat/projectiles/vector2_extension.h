/*
 * Rotates 2D vectors by an angle in degrees.
 */
#pragma once

#include <cmath>

#include "engine/math/vector.h"

namespace corvel {

struct Vector2Extension {
  static constexpr float kDegreesToRadians = 0.017453292f;

  // Counter-clockwise by `degrees`.
  static engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // The standard rotation matrix: (1, 0) turned by 90 degrees becomes about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
};

}  // namespace corvel
