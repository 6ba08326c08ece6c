#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A circle; its radius grows with the larger of the x and y scale.
class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D, Collider2D)
 public:
  void Fields(Archive& a) override;
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildWorldPieces(std::vector<physics::ConvexPiece>& out) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
