#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// One or more closed paths of points in the object's frame (around the offset). A path may be
// concave; it is split into convex pieces when it changes. Paths can be rewritten every frame:
// a path keeps its memory, so rewriting it with as many points allocates nothing.
class PolygonCollider2D : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D, Collider2D)
 public:
  void Fields(Archive& a) override;

  int pathCount() const { return static_cast<int>(paths_.size()); }
  // Adds empty paths or drops the last ones; 0 leaves the collider without a shape.
  void SetPathCount(int count);
  const std::vector<Vec2>& GetPath(int index) const { return paths_[index]; }
  // Replaces path `index` (below pathCount) with the points.
  void SetPath(int index, std::span<const Vec2> points);

 protected:
  void BuildWorldPieces(std::vector<physics::ConvexPiece>& out) override;

 private:
  void RebuildPieces();

  std::vector<std::vector<Vec2>> paths_;
  std::vector<physics::ConvexPiece> objectPieces_;  // in the object's frame, offset applied
  physics::DecomposeScratch scratch_;
  bool piecesDirty_ = true;
  bool warnedCrossing_ = false;
};

}  // namespace engine
