#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A capsule filling the rectangle `size`: rounded at the ends of its long axis, which runs up
// (Vertical) or right (Horizontal) in the object's frame.
class CapsuleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CapsuleCollider2D, Collider2D)
 public:
  enum class Direction { Vertical, Horizontal };

  void Fields(Archive& a) override;
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

 protected:
  void BuildWorldPieces(std::vector<physics::ConvexPiece>& out) override;

 private:
  Vec2 size_{0.5f, 1.0f};
  Direction direction_ = Direction::Vertical;
};

}  // namespace engine
