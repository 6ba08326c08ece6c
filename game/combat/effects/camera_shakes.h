#pragma once

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel {

// The camera's explosion shake (0.5 s) with these strengths.
class ExplosionShake2D : public engine::Component {
  ENGINE_COMPONENT(ExplosionShake2D, engine::Component)
 public:
  static constexpr float kDuration = 0.5f;

  float positionStrength = 0.3f;
  float rotationStrength = 1;

  void Fields(engine::Archive& a) override;
  void Shake();
};

// The camera's short bounce shake (25 swings a second, 5 bounces) with these strengths.
class ShortShake2D : public engine::Component {
  ENGINE_COMPONENT(ShortShake2D, engine::Component)
 public:
  static constexpr float kFrequency = 25;
  static constexpr int kBounces = 5;

  float positionStrength = 0.1f;
  float rotationStrength = 0.5f;

  void Fields(engine::Archive& a) override;
  void Shake();
};

}  // namespace corvel
