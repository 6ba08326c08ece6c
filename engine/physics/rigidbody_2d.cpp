/*
 * Gives a body's state one interface over two homes. While physics_ is set, velocity, pose and
 * move target live in the physics world's arrays at slot_; otherwise velocities stay in the
 * component and the pose is read from the transform. Body type, mass, damping and the simulated
 * flag are kept here in both cases, and the world is told after each change.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_world_2d.h"

ENGINE_ENUM_NAMES(engine::Rigidbody2D::BodyType, "Dynamic", "Kinematic", "Static");
ENGINE_REGISTER_COMPONENT(engine::Rigidbody2D);

namespace engine {

namespace {
// Keeps the inverse mass finite: at most 10000.
constexpr float kMinMass = 1e-4f;
}

void Rigidbody2D::OnEnable() {
  if (auto* physics = gameObject()->world().GetSystem<PhysicsWorld2D>()) physics->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(this);
}

void Rigidbody2D::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("bodyType", bodyType_);
  a.Field("simulated", simulated_);
  a.Field("mass", mass_);
  a.Field("linearDamping", linearDamping_);
  if (a.reading()) {
    // Loaded values bypass SetMass, so the floor is applied again before the world reads the mass;
    // fmax also turns NaN into kMinMass.
    mass_ = std::fmax(kMinMass, mass_);
    if (physics_) physics_->OnBodySettingsChanged(this);
  }
}

void Rigidbody2D::SetBodyType(BodyType type) {
  bodyType_ = type;
  if (physics_) physics_->OnBodySettingsChanged(this);
}

void Rigidbody2D::SetSimulated(bool value) {
  simulated_ = value;
  if (physics_) physics_->OnBodySettingsChanged(this);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::fmax(kMinMass, mass);
  if (physics_) physics_->OnBodySettingsChanged(this);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  linearDamping_ = std::fmax(0.0f, damping);
  if (physics_) physics_->OnBodySettingsChanged(this);
}

Vec2 Rigidbody2D::velocity() const { return physics_ ? physics_->vel_[slot_] : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (physics_) {
    physics_->vel_[slot_] = velocity;
  } else {
    velocity_ = velocity;
  }
}

float Rigidbody2D::angularVelocity() const {
  return physics_ ? physics_->angularVelocity_[slot_] : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (physics_) {
    physics_->angularVelocity_[slot_] = degreesPerSecond;
  } else {
    angularVelocity_ = degreesPerSecond;
  }
}

Vec2 Rigidbody2D::position() const {
  return physics_ ? physics_->pos_[slot_] : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return physics_ ? physics_->bodies_[slot_].rotation : transform().rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
  // The transform and the body's stored rotation are both written, so that the two agree.
  transform().SetRotation(degrees);
  if (physics_) physics_->SetRotation(slot_, degrees);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!physics_) return;
  // The flag, not the value, marks a pending target, so the origin is a valid one. A second call
  // before the step replaces the first; without a physics world the request is dropped.
  physics_->target_[slot_] = position;
  physics_->motion_[slot_] |= PhysicsWorld2D::kHasTarget;
}

}  // namespace engine
