/*
 * Holds outline paths and turns them into convex pieces in two stages. Changing the paths only
 * marks the pieces dirty and calls ShapeChanged. The next BuildWorldPieces then splits the paths
 * once, in the object's frame, and each call maps those cached pieces through the current
 * transform, so a mere move costs no new split.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

ENGINE_REGISTER_COMPONENT(engine::PolygonCollider2D);

namespace engine {

void PolygonCollider2D::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("paths", paths_);
  if (a.reading()) {
    piecesDirty_ = true;
    ShapeChanged();
  }
}

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<size_t>(std::max(0, count)));
  piecesDirty_ = true;
  ShapeChanged();
}

void PolygonCollider2D::SetPath(int index, std::span<const Vec2> points) {
  if (index < 0 || index >= pathCount()) {
    Log::Errorf("PolygonCollider2D on '{}': SetPath({}) is outside the {} paths",
                gameObject() ? gameObject()->name() : std::string(), index, pathCount());
    return;
  }
  paths_[index].assign(points.begin(), points.end());
  piecesDirty_ = true;
  ShapeChanged();
}

void PolygonCollider2D::RebuildPieces() {
  objectPieces_.clear();
  for (size_t i = 0; i < paths_.size(); ++i) {
    size_t first = objectPieces_.size();
    bool simple = physics::DecomposePath(paths_[i], objectPieces_, scratch_);
    // DecomposePath reports true for a path with too few points, so only a fallback to the hull
    // warns, and once per collider, since paths may be rewritten every frame.
    if (!simple && !warnedCrossing_) {
      warnedCrossing_ = true;
      Log::Warningf("PolygonCollider2D on '{}': path {} crosses itself; its convex hull is used",
                    gameObject() ? gameObject()->name() : std::string(), i);
    }
    // Starting at `first` keeps the pieces of earlier paths from being offset twice.
    for (size_t k = first; k < objectPieces_.size(); ++k) {
      objectPieces_[k] = objectPieces_[k].Transformed(offset(), {1, 0});
    }
  }
  piecesDirty_ = false;
}

void PolygonCollider2D::BuildWorldPieces(std::vector<physics::ConvexPiece>& out) {
  if (piecesDirty_) RebuildPieces();
  const Transform& t = transform();
  Vec2 corners[physics::ConvexPiece::kMaxVertices];
  for (const physics::ConvexPiece& piece : objectPieces_) {
    for (int k = 0; k < piece.count; ++k) corners[k] = t.TransformPoint(Vec3(piece.v[k], 0)).xy();
    // Polygon works out winding and normals again from the moved corners, which holds even where
    // the transform mirrors the shape.
    out.push_back(physics::ConvexPiece::Polygon(std::span<const Vec2>(corners, piece.count)));
  }
}

}  // namespace engine
