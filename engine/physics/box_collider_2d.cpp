/*
 * Keeps a box's size, calls ShapeChanged whenever it is loaded or set, and turns it into one
 * convex polygon in world space.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/transform.h"

ENGINE_REGISTER_COMPONENT(engine::BoxCollider2D);

namespace engine {

void BoxCollider2D::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("size", size_);
  if (a.reading()) ShapeChanged();
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildWorldPieces(std::vector<physics::ConvexPiece>& out) {
  Vec2 h = size_ * 0.5f, o = offset();
  const Transform& t = transform();
  // Corners run counter-clockwise in local space; transforming each one carries rotation and
  // scale. Size (2, 1) without offset starts at (-1, -0.5).
  Vec2 corners[4] = {t.TransformPoint(Vec3(o + Vec2{-h.x, -h.y}, 0)).xy(),
                     t.TransformPoint(Vec3(o + Vec2{h.x, -h.y}, 0)).xy(),
                     t.TransformPoint(Vec3(o + Vec2{h.x, h.y}, 0)).xy(),
                     t.TransformPoint(Vec3(o + Vec2{-h.x, h.y}, 0)).xy()};
  out.push_back(physics::ConvexPiece::Polygon(corners));
}

}  // namespace engine
