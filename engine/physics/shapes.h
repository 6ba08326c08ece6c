#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace engine::physics {

// Plain comparisons: std::fmin/fmax and std::floor are library calls on the baseline x86-64.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int FloorToInt(float v) {
  int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

struct Aabb {
  Vec2 min;
  Vec2 max;

  bool Overlaps(const Aabb& o) const {
    return (min.x < o.max.x) & (o.min.x < max.x) & (min.y < o.max.y) & (o.min.y < max.y);
  }
  Aabb Expanded(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  Aabb Union(const Aabb& o) const {
    return {{Min(min.x, o.min.x), Min(min.y, o.min.y)}, {Max(max.x, o.max.x), Max(max.y, o.max.y)}};
  }
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Extent() const { return max - min; }
};

// A convex shape with rounded edges: a point (circle), a segment (capsule) or a counter-clockwise
// polygon (box, polygon piece), grown by `radius`. Every collider is one or more of these.
struct ConvexPiece {
  static constexpr int kMaxVertices = 8;

  int count = 0;
  float radius = 0;
  std::array<Vec2, kMaxVertices> v{};
  // Outward unit normal of edge v[i] -> v[i + 1] (polygons); for a segment n[0] is its left
  // normal and n[1] = -n[0].
  std::array<Vec2, kMaxVertices> n{};

  static ConvexPiece Circle(Vec2 center, float radius);
  static ConvexPiece Segment(Vec2 a, Vec2 b, float radius);
  // Points in either winding; the piece stores them counter-clockwise. Returns an empty piece
  // (count 0) for fewer than 3 points or no area.
  static ConvexPiece Polygon(std::span<const Vec2> points, float radius = 0);

  Aabb Bounds() const;
  // Radius of the largest circle around the centre of the core that fits inside the shape.
  float InnerRadius() const;
  Vec2 Centroid() const;
  // The piece turned by `cosSin` (cos, sin of the angle) and moved by `offset`.
  ConvexPiece Transformed(Vec2 offset, Vec2 cosSin) const;
};

// Contact between two pieces. The normal points from A to B; separations are negative inside.
struct Manifold {
  int pointCount = 0;
  Vec2 normal;
  std::array<Vec2, 2> points{};
  std::array<float, 2> separations{};

  float Deepest() const {
    return pointCount > 1 ? std::fmin(separations[0], separations[1]) : separations[0];
  }
};

// True (with the manifold filled) when the pieces, moved by shiftA and shiftB, overlap.
bool Collide(const ConvexPiece& a, Vec2 shiftA, const ConvexPiece& b, Vec2 shiftB, Manifold& m);
// Distance from the point to the piece's surface; 0 inside.
float DistanceToPoint(const ConvexPiece& piece, Vec2 point);

struct RayHit {
  float distance = 0;
  Vec2 normal;
};
// Ray (unit direction) against the piece grown by `inflate`. A ray starting inside hits at 0
// with the normal facing back along the ray.
bool RayCast(const ConvexPiece& piece, Vec2 origin, Vec2 direction, float maxDistance,
             float inflate, RayHit& hit);

// Splits a simple polygon path (either winding, convex or not) into convex pieces. Returns
// false when the path crosses itself: its convex hull is used then. Paths of fewer than three
// distinct points add nothing. `scratch` keeps working memory between calls.
struct DecomposeScratch {
  struct Polygon {
    int count = 0;
    std::array<int, ConvexPiece::kMaxVertices> index{};
  };
  std::vector<Vec2> points;
  std::vector<int> ring;
  std::vector<Polygon> polygons;
  std::vector<Vec2> sorted;
  std::vector<Vec2> hull;
};
bool DecomposePath(std::span<const Vec2> path, std::vector<ConvexPiece>& out,
                   DecomposeScratch& scratch);

}  // namespace engine::physics
