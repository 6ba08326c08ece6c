#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class PhysicsWorld2D;

// A body that moves its object and the colliders on it and below it.
// - Dynamic: moved by its velocity (with linear damping) or by MovePosition, and pushed apart
//   from the bodies it overlaps; heavier bodies give way less.
// - Kinematic: moved by its velocity or by MovePosition; pushes dynamic bodies, is never pushed.
// - Static: does not move by itself; writing its transform moves it.
// Writing the transform teleports any body. A body that is not simulated takes no part at all.
class Rigidbody2D : public Component {
  ENGINE_COMPONENT(Rigidbody2D, Component)
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  void OnEnable() override;
  void OnDisable() override;
  void Fields(Archive& a) override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool value);
  // Mass in the separation solver (dynamic bodies; at least a small positive value).
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Velocity loss per second: v *= 1 / (1 + linearDamping * step) every step.
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Where physics holds the body (the transform's position while it takes no part).
  Vec2 position() const;
  float rotation() const;
  // Turns the body (and its transform) at once, in degrees.
  void SetRotation(float degrees);
  // Moves the body to `position` in the next physics step. Its velocity is left alone: a body
  // moved this way keeps the velocity it had, and pushes from others move only its position.
  void MovePosition(Vec2 position);

  bool registered() const { return slot_ >= 0; }

 private:
  friend class PhysicsWorld2D;

  BodyType bodyType_ = BodyType::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;
  float linearDamping_ = 0;
  Vec2 velocity_;  // held here while the body is not registered
  float angularVelocity_ = 0;
  PhysicsWorld2D* physics_ = nullptr;
  int32_t slot_ = -1;
};

}  // namespace engine
