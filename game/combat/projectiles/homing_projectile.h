#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

class MoveComponent2D;

// Steers its mover toward a random monster anywhere, every physics step; a target that is gone
// is replaced by another on the next step.
class HomingProjectile : public engine::Component {
  ENGINE_COMPONENT(HomingProjectile, engine::Component)
 public:
  engine::Ref<MoveComponent2D> moveComponent;
  float acceleration = 10;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void FixedUpdate() override;

  engine::GameObject* target() const { return _target.Get(); }

 private:
  void PickTarget();

  engine::Ref<engine::GameObject> _target;
};

}  // namespace corvel
