/*
 * Builds a capsule collider's world shape as one segment with a radius, and asks physics to
 * rebuild it when size or direction is set or loaded.
 */
#include "engine/physics/capsule_collider_2d.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/transform.h"

ENGINE_ENUM_NAMES(engine::CapsuleCollider2D::Direction, "Vertical", "Horizontal");
ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider2D);

namespace engine {

void CapsuleCollider2D::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("size", size_);
  a.Field("direction", direction_);
  // Super::Fields may already have rebuilt the shape, but with the old size and direction.
  if (a.reading()) ShapeChanged();
}

void CapsuleCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildWorldPieces(std::vector<physics::ConvexPiece>& out) {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float width = std::fabs(size_.x * scale.x), height = std::fabs(size_.y * scale.y);
  bool vertical = direction_ == Direction::Vertical;
  float radius = 0.5f * (vertical ? width : height);
  // The caps take up radius at each end: an upright 0.5 by 1 gives radius 0.25 and half 0.25. An
  // upright 2 by 1 gives 0.5 - 1, clamped to 0, which leaves a circle of radius 1.
  float half = std::fmax(0.0f, 0.5f * (vertical ? height : width) - radius);
  Vec2 axis = vertical ? t.up() : t.right();
  Vec2 center = t.TransformPoint(Vec3(offset(), 0)).xy();
  out.push_back(physics::ConvexPiece::Segment(center - axis * half, center + axis * half, radius));
}

}  // namespace engine
