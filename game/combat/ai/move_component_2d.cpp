/*
 * Holds a movement vector that lives in one of two places: the component's own fields while
 * unregistered, MoveSystem2D's arrays at _slot while registered. Readers and setters choose by
 * IsInit, so callers need not know which one is current.
 */
#include "game/combat/ai/move_component_2d.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/combat/ai/move_system_2d.h"

namespace corvel {

void MoveComponent2D::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("drag", _drag);
  a.Field("Rb", Rb);
  a.Field("knockbackImmune", knockbackImmune);
  a.Field("rotateTowardsMove", _rotateTowardsMove);
}

void MoveComponent2D::OnEnable() {
  if (!IsInit()) _registration = StartRoutine(RegisterAtEndOfFrame());
}

engine::Routine MoveComponent2D::RegisterAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  _registration = {};
  if (!IsInit()) MoveSystem2D::Register(this);
}

void MoveComponent2D::OnDisable() {
  if (_registration) StopRoutine(_registration);
  _registration = {};
  Unregister();
  // A reused object must not start with its old motion, so the movement vector is zeroed along
  // with the body's velocities.
  SetVector({});
  if (engine::Rigidbody2D* body = Rb.Get()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
}

void MoveComponent2D::OnDestroy() { Unregister(); }

void MoveComponent2D::Unregister() {
  if (IsInit()) MoveSystem2D::RemoveRegister(this);
}

engine::Vec2 MoveComponent2D::vector() const {
  return IsInit() ? MoveSystem2D::vector_[_slot] : _vector;
}

engine::Vec2 MoveComponent2D::vectorLastFrame() const {
  return IsInit() ? MoveSystem2D::lastVector_[_slot] : _vectorLastFrame;
}

// The "last" value is the one before the latest write, not strictly the previous frame's: writing
// (2,0) and then (3,0) in one frame leaves (2,0) there.
void MoveComponent2D::SetVector(engine::Vec2 v) {
  if (IsInit()) {
    MoveSystem2D::lastVector_[_slot] = MoveSystem2D::vector_[_slot];
    MoveSystem2D::vector_[_slot] = v;
  } else {
    _vectorLastFrame = _vector;
    _vector = v;
  }
}

void MoveComponent2D::SetDrag(float drag) {
  // The field is written in either case, the array only while _slot is in use.
  _drag = drag;
  if (IsInit()) MoveSystem2D::drag_[_slot] = drag;
}

void MoveComponent2D::SetRotateTowardsMove(bool on) {
  _rotateTowardsMove = on;
  if (!IsInit()) return;
  uint8_t& flags = MoveSystem2D::flags_[_slot];
  // Changes only the kRotate bit; the slot's other flags stay.
  flags = on ? (flags | MoveSystem2D::kRotate) : (flags & ~MoveSystem2D::kRotate);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::MoveComponent2D)
