#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/physics/shapes.h"

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// Base of the collider components. A collider takes part in physics while it and its object are
// active, on its object's layer. It moves with the nearest Rigidbody2D on its object or above it;
// without one it is static and follows its transform (moved, turned or scaled, parents included).
class Collider2D : public Component {
  ENGINE_COMPONENT(Collider2D, Component)
 public:
  // Every shape has at least one piece: room for it is made when the collider is made (pools
  // make theirs while loading), not when it is first switched on in play.
  Collider2D() {
    localPieces_.reserve(1);
    worldPieces_.reserve(1);
  }
  void OnEnable() override;
  void OnDisable() override;
  void Fields(Archive& a) override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // Trigger colliders report OnTrigger*2D contacts and never push or get pushed.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // The body this collider moves with, or null when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // World bounds of the shape where physics holds it (a point at the object while it takes no
  // part).
  physics::Aabb bounds() const;
  bool registered() const { return slot_ >= 0; }

 protected:
  // Appends the shape as world-space pieces, computed from the current transform.
  virtual void BuildWorldPieces(std::vector<physics::ConvexPiece>& out) = 0;
  // Call after a change of size or form, so physics takes the new shape at once.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;

  Vec2 offset_;
  bool isTrigger_ = false;
  PhysicsWorld2D* physics_ = nullptr;
  int32_t slot_ = -1;
  std::vector<physics::ConvexPiece> localPieces_;  // in the body's frame (world when static)
  std::vector<physics::ConvexPiece> worldPieces_;
};

}  // namespace engine
