#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class TextMesh;
}  // namespace engine

namespace corvel {

// A floating damage number: it drifts up from a jittered start, slowing down, swells during the
// first part of its life and goes back to its pool after `lifetime` seconds.
class DamagePopup : public engine::Component {
  ENGINE_COMPONENT(DamagePopup, engine::Component)
 public:
  static constexpr float kJitter = 0.5f;
  static constexpr float kRise = 0.5f;
  static constexpr float kDriftSpeed = 0.5f;
  static constexpr float kSwellPart = 0.3f;

  engine::Ref<engine::TextMesh> tmp;
  float lifetime = 0.8f;
  float timer = 0;
  engine::Vec3 nextPos;
  engine::Vec3 originPos;

  void Fields(engine::Archive& a) override;
  void Update() override;

  // Starts a new life at the current position.
  void Init();
  // Shows |amount| in decimal digits.
  void SetAmount(int amount);
};

}  // namespace corvel
