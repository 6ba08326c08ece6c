/*
 * Builds a circle collider's world shape as one circle piece and asks physics to rebuild it when
 * the radius is set or loaded.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/transform.h"

ENGINE_REGISTER_COMPONENT(engine::CircleCollider2D);

namespace engine {

void CircleCollider2D::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("radius", radius_);
  if (a.reading()) ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildWorldPieces(std::vector<physics::ConvexPiece>& out) {
  Vec3 scale = transform().lossyScale();
  // The piece cannot stretch into an ellipse, and mirroring does not matter: radius 0.5 at scale
  // (-2, 1) becomes 1.
  float grow = std::fmax(std::fabs(scale.x), std::fabs(scale.y));
  Vec2 center = transform().TransformPoint(Vec3(offset(), 0)).xy();
  out.push_back(physics::ConvexPiece::Circle(center, std::fmax(0.0f, radius_) * grow));
}

}  // namespace engine
