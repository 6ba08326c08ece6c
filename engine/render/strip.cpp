/*
 * Builds a ribbon of triangles by placing a left and a right vertex at each usable point and
 * joining each pair to the one before it.
 */
#include "engine/render/strip.h"

#include <algorithm>

namespace engine {

namespace {
Vec2 Normal(Vec2 d) { return Vec2{-d.y, d.x}; }
}  // namespace

void EmitStrip(DrawList& list, const std::vector<StripPoint>& points, const UvRect& uv) {
  size_t n = points.size();
  if (n < 2) return;
  int previousLeft = -1;
  for (size_t i = 0; i < n; ++i) {
    const StripPoint& p = points[i];
    // Directions of the segments before and after this point (skipping repeated points).
    Vec2 before, after;
    for (size_t k = i; k > 0; --k) {
      Vec2 d = p.position - points[k - 1].position;
      if (d.SqrMagnitude() > 1e-6f) {
        before = d.Normalized();
        break;
      }
    }
    for (size_t k = i + 1; k < n; ++k) {
      Vec2 d = points[k].position - p.position;
      if (d.SqrMagnitude() > 1e-6f) {
        after = d.Normalized();
        break;
      }
    }
    // Happens when the points practically share one spot, which leaves no direction to widen
    // across.
    if (before.SqrMagnitude() == 0 && after.SqrMagnitude() == 0) continue;
    Vec2 n0 = Normal(before.SqrMagnitude() > 0 ? before : after);
    Vec2 n1 = Normal(after.SqrMagnitude() > 0 ? after : before);
    Vec2 miter = (n0 + n1).Normalized();
    if (miter.SqrMagnitude() == 0) miter = n0;
    // The offset grows at a bend to keep the ribbon's width: 1.41 half widths at a right angle,
    // capped at 4 for sharp turns.
    float cosHalf = std::max(0.25f, Vec2::Dot(miter, n0));
    Vec2 offset = miter * (p.halfWidth / cosHalf);
    float u = uv.u0 + (uv.u1 - uv.u0) * p.u;
    int left = list.AddVertex(p.position + offset, p.color, u, uv.v0);
    int right = list.AddVertex(p.position - offset, p.color, u, uv.v1);
    (void)right;
    if (previousLeft >= 0) {
      // Vertex indices are taken as consecutive, so a pair's right vertex is its left index plus
      // one.
      list.AddTriangle(previousLeft, previousLeft + 1, left + 1);
      list.AddTriangle(previousLeft, left + 1, left);
    }
    previousLeft = left;
  }
}

}  // namespace engine
