#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A rectangle of `size` around the offset, turned and scaled with its transform.
class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D, Collider2D)
 public:
  void Fields(Archive& a) override;
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildWorldPieces(std::vector<physics::ConvexPiece>& out) override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
