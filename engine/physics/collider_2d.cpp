/*
 * Links a collider to the physics world while it is enabled: AddCollider sets physics_ and slot_,
 * RemoveCollider clears them, and the other methods pass on changes or look up physics data only
 * while physics_ is set.
 */
#include "engine/physics/collider_2d.h"

#include "engine/data/archive.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

void Collider2D::OnEnable() {
  if (auto* physics = gameObject()->world().GetSystem<PhysicsWorld2D>()) physics->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(this);
}

void Collider2D::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("offset", offset_);
  a.Field("isTrigger", isTrigger_);
  // An unregistered collider has nothing to update: AddCollider takes in these fields when it
  // registers.
  if (a.reading() && physics_) {
    physics_->OnTriggerChanged(this);
    ShapeChanged();
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
  isTrigger_ = value;
  if (physics_) physics_->OnTriggerChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!physics_) return nullptr;
  int32_t body = physics_->proxies_[slot_].body;
  // Index 0 is the world's shared static body, which has no component.
  return body > 0 ? physics_->bodies_[body].component : nullptr;
}

physics::Aabb Collider2D::bounds() const {
  if (!physics_ || worldPieces_.empty()) {
    Vec2 at = transform().position().xy();
    return {at, at};
  }
  // ProxyBounds includes half the contact margin, used for finding pairs; this takes it off again.
  return physics_->ProxyBounds(slot_).Expanded(-0.5f * physics_->settings().contactMargin);
}

void Collider2D::ShapeChanged() {
  if (physics_) physics_->OnShapeChanged(this);
}

}  // namespace engine
