#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

class MoveComponent2D;

// Steers its mover toward a random monster near the hero, or back to the hero when none is
// near; on reaching its target it picks the next one. Only the mover's drag bounds its speed.
class SeekEnemy : public engine::Component {
  ENGINE_COMPONENT(SeekEnemy, engine::Component)
 public:
  static constexpr float kArrivalDistance = 1;

  engine::Ref<MoveComponent2D> moveComponent;
  float acceleration = 10;
  float seekDistanceX = 10;
  float seekDistanceY = 6;
  // The hero's object: the centre of the search and the fallback target.
  engine::Ref<engine::GameObject> player;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void FixedUpdate() override;

  engine::GameObject* target() const { return _target.Get(); }

 private:
  void PickTarget();

  engine::Ref<engine::GameObject> _target;
};

}  // namespace corvel
