#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine

namespace corvel {

// The velocity of a monster, bullet or summon. MoveSystem2D integrates every registered mover in
// one loop each physics step; while registered the velocity lives in the system's arrays, so
// read and write it only through vector()/SetVector().
class MoveComponent2D : public engine::Component {
  ENGINE_COMPONENT(MoveComponent2D, engine::Component)
 public:
  // Moved by position each step, never by the physics engine's velocity.
  engine::Ref<engine::Rigidbody2D> Rb;
  // Knockback leaves the mover alone.
  bool knockbackImmune = false;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // World units per second.
  engine::Vec2 vector() const;
  // Keeps the current velocity in vectorLastFrame, then stores v.
  void SetVector(engine::Vec2 v);
  // The velocity before the last SetVector.
  engine::Vec2 vectorLastFrame() const;

  // Exponential decay rate of the speed, per second.
  float drag() const { return _drag; }
  void SetDrag(float drag);
  // Turn the object to face its velocity (mirrored vertically when moving left).
  bool rotateTowardsMove() const { return _rotateTowardsMove; }
  void SetRotateTowardsMove(bool on);

  // Registered with MoveSystem2D (from the end of the frame it was enabled in).
  bool IsInit() const { return _slot >= 0; }

 private:
  friend class MoveSystem2D;
  engine::Routine RegisterAtEndOfFrame();
  void Unregister();

  engine::Vec2 _vector;
  engine::Vec2 _vectorLastFrame;
  float _drag = 0;
  bool _rotateTowardsMove = false;
  int32_t _slot = -1;  // index into MoveSystem2D's arrays while registered
  engine::RoutineHandle _registration;
};

}  // namespace corvel
