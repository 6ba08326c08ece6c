/*
 * Geometry of convex pieces, each a core (a point, a segment or a counter-clockwise polygon) grown
 * by a radius. Collide measures the cores first: when they are apart, their closest points and the
 * radii give one contact, and when they intersect, the edge normals give the direction of least
 * overlap, with polygon pairs clipped to as many as two points. Contact normals point from a to b,
 * and a negative separation means overlap. Distance and ray tests use the same core and radius.
 * DecomposePath produces the polygon pieces from outlines that may be concave.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

constexpr float kLengthEpsilon = 1e-6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

Vec2 Rotate(Vec2 v, Vec2 cs) { return {cs.x * v.x - cs.y * v.y, cs.y * v.x + cs.x * v.y}; }
// Outward normal direction of an edge of a counter-clockwise polygon.
Vec2 RightPerp(Vec2 e) { return {e.y, -e.x}; }

// Shoelace formula: positive for counter-clockwise points. The unit square (0,0), (1,0), (1,1),
// (0,1) gives 1, and the reverse order gives -1.
float SignedArea(std::span<const Vec2> p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    area += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  }
  return area * 0.5f;
}

// Closest points of segments p1-q1 and p2-q2 (either may be a point); squared distance.
float ClosestSegmentSegment(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2, Vec2& c1, Vec2& c2) {
  Vec2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vec2::Dot(d1, d1), e = Vec2::Dot(d2, d2), f = Vec2::Dot(d2, r);
  float s = 0, t = 0;
  // a and e are squared lengths, hence the squared epsilon. These branches keep a segment of no
  // length from being divided by.
  if (a <= kLengthEpsilon * kLengthEpsilon && e <= kLengthEpsilon * kLengthEpsilon) {
    // both points
  } else if (a <= kLengthEpsilon * kLengthEpsilon) {
    t = Clamp01(f / e);
  } else {
    float c = Vec2::Dot(d1, r);
    if (e <= kLengthEpsilon * kLengthEpsilon) {
      s = Clamp01(-c / a);
    } else {
      float b = Vec2::Dot(d1, d2);
      float denom = a * e - b * b;
      // Nearest approach of the two infinite lines, clamped to the first segment. Parallel lines
      // have no single answer, so s starts at p1.
      s = denom > 0 ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment it is clamped, and s is worked out again for that end point. For
      // (0,0)-(4,0) and (6,1)-(6,3), s is clamped from 1.5 to 1 and t from -0.5 to 0, giving (4,0)
      // and (6,1) with squared distance 5.
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return (c1 - c2).SqrMagnitude();
}

// The core of a piece as a list of edges: a point is one edge of no length, a segment one edge.
int EdgeCount(const ConvexPiece& p) { return p.count >= 3 ? p.count : 1; }
void Edge(const Vec2* v, int count, int i, Vec2& a, Vec2& b) {
  a = v[i];
  b = count == 1 ? v[0] : v[(i + 1) % count];
}

// Strict: a point on the border counts as outside. The corners come separately because Collide
// passes shifted copies, while a shift leaves the normals in `p` valid.
bool InsidePolygon(const Vec2* v, const ConvexPiece& p, Vec2 point) {
  for (int i = 0; i < p.count; ++i) {
    if (Vec2::Dot(point - v[i], p.n[i]) >= 0) return false;
  }
  return true;
}

void ProjectRange(const Vec2* v, int count, Vec2 axis, float& lo, float& hi, int& loIndex) {
  lo = kInf;
  hi = -kInf;
  loIndex = 0;
  for (int i = 0; i < count; ++i) {
    float d = Vec2::Dot(v[i], axis);
    if (d < lo) {
      lo = d;
      loIndex = i;
    }
    hi = Max(hi, d);
  }
}

// Contact of two pieces whose cores are apart but closer than the sum of radii.
bool RoundedContact(Vec2 pa, Vec2 pb, float distSq, float ra, float rb, Manifold& m) {
  float total = ra + rb;
  if (distSq >= total * total) return false;
  float dist = std::sqrt(distSq);
  // Coincident points have no direction between them, so the normal falls back to straight up
  // instead of dividing by zero.
  Vec2 n = dist > kLengthEpsilon ? (pb - pa) / dist : Vec2{0, 1};
  m.pointCount = 1;
  m.normal = n;
  // Halfway between the two surfaces. With radii 1 and 0.5 and cores 1.2 apart, the surfaces lie
  // at 1 and 0.7 along the normal, the point at 0.85, and the separation is -0.3.
  m.points[0] = ((pa + n * ra) + (pb - n * rb)) * 0.5f;
  m.separations[0] = dist - total;
  return true;
}

// Contact of two pieces whose cores intersect: the axis of least overlap among the edge normals.
void CorePenetration(const Vec2* va, const ConvexPiece& a, const Vec2* vb, const ConvexPiece& b,
                     Manifold& m) {
  float best = kInf;
  Vec2 bestAxis{0, 1};
  float bestMaxA = 0;
  int bestDeepB = 0;
  auto tryAxis = [&](Vec2 axis) {
    float loA, hiA, loB, hiB;
    int loIndexA, loIndexB;
    ProjectRange(va, a.count, axis, loA, hiA, loIndexA);
    ProjectRange(vb, b.count, axis, loB, hiB, loIndexB);
    // How far b must move along the axis to clear a. This depends on direction, so axes must point
    // out of a, which is why b's normals are negated below.
    float overlap = hiA - loB;
    if (overlap < best) {
      best = overlap;
      bestAxis = axis;
      bestMaxA = hiA;
      bestDeepB = loIndexB;
    }
  };
  // A segment offers its two opposite normals and a point offers none. At least one piece must
  // therefore have two or more core points; Collide settles point against point before coming
  // here.
  int axesA = a.count >= 3 ? a.count : (a.count == 2 ? 2 : 0);
  int axesB = b.count >= 3 ? b.count : (b.count == 2 ? 2 : 0);
  for (int i = 0; i < axesA; ++i) tryAxis(a.n[i]);
  for (int i = 0; i < axesB; ++i) tryAxis(-b.n[i]);
  Vec2 deep = vb[bestDeepB];
  float gap = bestMaxA - Vec2::Dot(deep, bestAxis);
  m.pointCount = 1;
  m.normal = bestAxis;
  // `gap` is the core overlap at b's deepest corner. The point lies midway between a's surface and
  // b's, so with zero radii and an overlap of 0.4 it is 0.2 from that corner.
  m.points[0] = deep + bestAxis * ((gap + a.radius - b.radius) * 0.5f);
  m.separations[0] = -best - a.radius - b.radius;
}

// Both pieces polygons with intersecting cores: reference face and clipped incident edge.
void ClipPolygons(const Vec2* va, const ConvexPiece& a, int edgeA, const Vec2* vb,
                  const ConvexPiece& b, int edgeB, bool flip, Manifold& m) {
  const Vec2* refV = flip ? vb : va;
  const ConvexPiece& ref = flip ? b : a;
  const Vec2* incV = flip ? va : vb;
  const ConvexPiece& inc = flip ? a : b;
  int edge = flip ? edgeB : edgeA;
  float refRadius = ref.radius, incRadius = inc.radius;
  Vec2 refN = ref.n[edge];
  // The incident edge is the one facing the reference edge most directly: its normal has the
  // smallest dot product with refN.
  int incEdge = 0;
  float minDot = kInf;
  for (int i = 0; i < inc.count; ++i) {
    float d = Vec2::Dot(inc.n[i], refN);
    if (d < minDot) {
      minDot = d;
      incEdge = i;
    }
  }
  Vec2 v1 = refV[edge], v2 = refV[(edge + 1) % ref.count];
  Vec2 tangent = (v2 - v1).Normalized();
  Vec2 clip[2] = {incV[incEdge], incV[(incEdge + 1) % inc.count]};
  // Clip the incident edge to the side planes of the reference edge.
  auto clipTo = [&](Vec2 normal, float offset) {
    float d0 = Vec2::Dot(normal, clip[0]) - offset;
    float d1 = Vec2::Dot(normal, clip[1]) - offset;
    // With both ends outside, nothing is left to clip. Past this test at most one end is outside,
    // so at most one of the next two lines moves a point and their divisors are not zero.
    if (d0 > 0 && d1 > 0) return false;
    if (d0 > 0) clip[0] = clip[0] + (clip[1] - clip[0]) * (d0 / (d0 - d1));
    if (d1 > 0) clip[1] = clip[1] + (clip[0] - clip[1]) * (d1 / (d1 - d0));
    return true;
  };
  bool kept = clipTo(-tangent, -Vec2::Dot(tangent, v1)) && clipTo(tangent, Vec2::Dot(tangent, v2));
  Vec2 normal = flip ? -refN : refN;
  m.normal = normal;
  m.pointCount = 0;
  float total = refRadius + incRadius;
  for (int i = 0; kept && i < 2; ++i) {
    float s = Vec2::Dot(clip[i] - v1, refN);
    if (s - total >= 0) continue;
    // Moves the point from the incident core to midway between the two surfaces; s is its signed
    // distance from the reference edge.
    m.points[m.pointCount] = clip[i] + refN * ((refRadius - incRadius - s) * 0.5f);
    m.separations[m.pointCount] = s - total;
    ++m.pointCount;
  }
  // Clipping can leave no point. The fallback still fills in one, because Collide reads
  // separations[0] right after the call.
  if (m.pointCount == 0) CorePenetration(va, a, vb, b, m);
}

// Distance from the point to the core (0 inside a polygon core).
float CoreDistance(const ConvexPiece& piece, Vec2 point) {
  if (piece.count >= 3 && InsidePolygon(piece.v.data(), piece, point)) return 0;
  float bestSq = kInf;
  for (int i = 0; i < EdgeCount(piece); ++i) {
    Vec2 a, b, c1, c2;
    Edge(piece.v.data(), piece.count, i, a, b);
    // The point is passed as a segment of no length, so one routine serves points, segments and
    // polygon edges.
    bestSq = Min(bestSq, ClosestSegmentSegment(a, b, point, point, c1, c2));
  }
  return std::sqrt(bestSq);
}

// Needs a unit `dir`, since the quadratic leaves out its squared length. From (-5,0) along (1,0)
// to a unit circle at the origin, b is -5, c is 24 and t is 4. A start inside gives infinity;
// RayCast handles that case first.
float RayCircle(Vec2 origin, Vec2 dir, Vec2 center, float radius) {
  Vec2 s = origin - center;
  float b = Vec2::Dot(s, dir);
  float c = s.SqrMagnitude() - radius * radius;
  float disc = b * b - c;
  if (disc < 0) return kInf;
  float t = -b - std::sqrt(disc);
  return t >= 0 ? t : kInf;
}

// A ray against an edge pushed out along its outward normal by `offset`.
float RayOffsetEdge(Vec2 origin, Vec2 dir, Vec2 a, Vec2 b, Vec2 normal, float offset) {
  float den = Vec2::Dot(dir, normal);
  // A ray running along the edge or leaving through it cannot enter there.
  if (den >= 0) return kInf;
  Vec2 pa = a + normal * offset;
  float t = Vec2::Dot(pa - origin, normal) / den;
  if (t < 0) return kInf;
  Vec2 hit = origin + dir * t;
  Vec2 edge = b - a;
  float along = Vec2::Dot(hit - pa, edge);
  // Only the straight part counts. RayCast covers the rounded ends with a circle around each
  // corner.
  if (along < 0 || along > edge.SqrMagnitude()) return kInf;
  return t;
}

}  // namespace

// ---- pieces ----

ConvexPiece ConvexPiece::Circle(Vec2 center, float radius) {
  ConvexPiece p;
  p.count = 1;
  p.radius = radius;
  p.v[0] = center;
  return p;
}

ConvexPiece ConvexPiece::Segment(Vec2 a, Vec2 b, float radius) {
  // Too short an edge has no usable normal, so the segment becomes a circle at its middle.
  if ((b - a).SqrMagnitude() <= kLengthEpsilon * kLengthEpsilon)
    return Circle((a + b) * 0.5f, radius);
  ConvexPiece p;
  p.count = 2;
  p.radius = radius;
  p.v[0] = a;
  p.v[1] = b;
  // n[0] points to the left of a-b and n[1] to the right: for a segment along +x they are (0,1)
  // and (0,-1).
  p.n[0] = -RightPerp(b - a).Normalized();
  p.n[1] = -p.n[0];
  return p;
}

ConvexPiece ConvexPiece::Polygon(std::span<const Vec2> points, float radius) {
  ConvexPiece p;
  // Points past kMaxVertices are left out, so larger outlines must be split first, as AddConvex
  // does.
  int count = std::min<int>(static_cast<int>(points.size()), kMaxVertices);
  if (count < 3) return p;
  float area = SignedArea(points.first(count));
  // Too few points or almost no area returns the piece without corners; AddConvex and
  // DecomposePath skip it by its count.
  if (std::fabs(area) <= 1e-9f) return p;
  p.count = count;
  p.radius = radius;
  // Clockwise input is reversed, because RightPerp points outward only for counter-clockwise
  // corners.
  for (int i = 0; i < count; ++i) p.v[i] = area > 0 ? points[i] : points[count - 1 - i];
  for (int i = 0; i < count; ++i) {
    Vec2 e = p.v[(i + 1) % count] - p.v[i];
    p.n[i] = RightPerp(e).Normalized();
  }
  return p;
}

Aabb ConvexPiece::Bounds() const {
  Aabb box{v[0], v[0]};
  for (int i = 1; i < count; ++i) {
    box.min = {Min(box.min.x, v[i].x), Min(box.min.y, v[i].y)};
    box.max = {Max(box.max.x, v[i].x), Max(box.max.y, v[i].y)};
  }
  return box.Expanded(radius);
}

Vec2 ConvexPiece::Centroid() const {
  Vec2 sum;
  for (int i = 0; i < count; ++i) sum += v[i];
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

// Radius of a circle around the corners' mean that stays inside the shape: the distance to the
// nearest edge plus the rounding. A 2 by 1 box without rounding gives 0.5; points and segments
// have only their radius.
float ConvexPiece::InnerRadius() const {
  if (count < 3) return radius;
  Vec2 c = Centroid();
  float inner = kInf;
  for (int i = 0; i < count; ++i) inner = Min(inner, Vec2::Dot(v[i] - c, n[i]));
  return Max(0.0f, inner) + radius;
}

ConvexPiece ConvexPiece::Transformed(Vec2 offset, Vec2 cosSin) const {
  ConvexPiece p;
  p.count = count;
  p.radius = radius;
  int normals = count >= 3 ? count : (count == 2 ? 2 : 0);
  for (int i = 0; i < count; ++i) p.v[i] = Rotate(v[i], cosSin) + offset;
  // Turning the normals is enough because the move is rigid. A scale would need them worked out
  // again from the corners.
  for (int i = 0; i < normals; ++i) p.n[i] = Rotate(n[i], cosSin);
  return p;
}

// ---- narrow phase ----

bool Collide(const ConvexPiece& a, Vec2 shiftA, const ConvexPiece& b, Vec2 shiftB, Manifold& m) {
  if (a.count == 0 || b.count == 0) return false;
  Vec2 va[ConvexPiece::kMaxVertices], vb[ConvexPiece::kMaxVertices];
  for (int i = 0; i < a.count; ++i) va[i] = a.v[i] + shiftA;
  for (int i = 0; i < b.count; ++i) vb[i] = b.v[i] + shiftB;
  float total = a.radius + b.radius;

  if (a.count == 1 && b.count == 1) {
    return RoundedContact(va[0], vb[0], (vb[0] - va[0]).SqrMagnitude(), a.radius, b.radius, m);
  }

  if (a.count >= 3 && b.count >= 3) {
    float sepA = -kInf, sepB = -kInf;
    int edgeA = 0, edgeB = 0;
    for (int i = 0; i < a.count; ++i) {
      // The smallest distance of b's corners beyond this edge of a. The largest such value over
      // the edges of both polygons is their separation along an edge normal, and the test fails
      // once it reaches the sum of radii.
      float s = kInf;
      for (int j = 0; j < b.count; ++j) s = Min(s, Vec2::Dot(vb[j] - va[i], a.n[i]));
      if (s > sepA) {
        sepA = s;
        edgeA = i;
      }
    }
    for (int j = 0; j < b.count; ++j) {
      float s = kInf;
      for (int i = 0; i < a.count; ++i) s = Min(s, Vec2::Dot(va[i] - vb[j], b.n[j]));
      if (s > sepB) {
        sepB = s;
        edgeB = j;
      }
    }
    float sep = Max(sepA, sepB);
    if (sep >= total) return false;
    // A positive separation below `total` falls through to the exact distance: near corners the
    // cores can be farther apart than any edge normal shows.
    if (sep <= 0) {
      // b's edge becomes the reference only when it is better by a margin, so that nearly equal
      // values do not switch the choice from step to step.
      ClipPolygons(va, a, edgeA, vb, b, edgeB, sepB > sepA + 1e-4f, m);
      return m.separations[0] < 0;
    }
  }

  // Cores apart or one of them a point or segment: exact distance between the cores first.
  float bestSq = kInf;
  Vec2 pa, pb;
  for (int i = 0; i < EdgeCount(a); ++i) {
    Vec2 a0, a1;
    Edge(va, a.count, i, a0, a1);
    for (int j = 0; j < EdgeCount(b); ++j) {
      Vec2 b0, b1, c1, c2;
      Edge(vb, b.count, j, b0, b1);
      float d = ClosestSegmentSegment(a0, a1, b0, b1, c1, c2);
      if (d < bestSq) {
        bestSq = d;
        pa = c1;
        pb = c2;
      }
    }
  }
  // One corner is enough to detect containment: if the borders do not meet, a core lies either
  // wholly inside the other or wholly outside.
  bool coresMeet = bestSq <= 1e-12f || (a.count >= 3 && InsidePolygon(va, a, vb[0])) ||
                   (b.count >= 3 && InsidePolygon(vb, b, va[0]));
  if (!coresMeet) return RoundedContact(pa, pb, bestSq, a.radius, b.radius, m);
  CorePenetration(va, a, vb, b, m);
  return m.separations[0] < 0;
}

float DistanceToPoint(const ConvexPiece& piece, Vec2 point) {
  if (piece.count == 0) return kInf;
  return Max(0.0f, CoreDistance(piece, point) - piece.radius);
}

bool RayCast(const ConvexPiece& piece, Vec2 origin, Vec2 direction, float maxDistance,
             float inflate, RayHit& hit) {
  if (piece.count == 0) return false;
  // Inflating the piece makes the ray stand for a circle of radius `inflate` swept along it.
  float radius = piece.radius + inflate;
  // A start inside hits at distance 0 with the normal against the ray. The polygon test is
  // separate because with radius 0 a core distance of 0 is not below the radius.
  if ((piece.count >= 3 && InsidePolygon(piece.v.data(), piece, origin)) ||
      CoreDistance(piece, origin) < radius) {
    hit.distance = 0;
    hit.normal = -direction;
    return true;
  }
  float best = kInf;
  Vec2 normal;
  // Without rounding, the ray is cut by each edge's half-plane: edges it enters raise `lower`,
  // edges it leaves reduce `upper`, and it misses once the two cross. The last edge to raise
  // `lower` gives the normal.
  if (piece.count >= 3 && radius <= 0) {
    float lower = 0, upper = maxDistance;
    int index = -1;
    for (int i = 0; i < piece.count; ++i) {
      float num = Vec2::Dot(piece.n[i], piece.v[i] - origin);
      float den = Vec2::Dot(piece.n[i], direction);
      if (den == 0) {
        if (num < 0) return false;
      } else if (den < 0 && num < lower * den) {
        // Multiplying by the negative `den` reverses the comparison, so this means num / den >
        // lower, tested before dividing.
        lower = num / den;
        index = i;
      } else if (den > 0 && num < upper * den) {
        upper = num / den;
      }
      if (upper < lower) return false;
    }
    if (index < 0) return false;
    best = lower;
    normal = piece.n[index];
  } else {
    // A rounded outline is tested as a circle at each corner plus each edge pushed out by the
    // radius, and the nearest hit wins. A point has only the circle.
    for (int i = 0; i < piece.count; ++i) {
      float t = RayCircle(origin, direction, piece.v[i], radius);
      if (t < best) {
        best = t;
        normal = (origin + direction * t - piece.v[i]).Normalized();
      }
    }
    int edges = piece.count >= 3 ? piece.count : (piece.count == 2 ? 2 : 0);
    for (int i = 0; i < edges; ++i) {
      Vec2 a = piece.v[i];
      Vec2 b = piece.count == 2 ? piece.v[1 - i] : piece.v[(i + 1) % piece.count];
      float t = RayOffsetEdge(origin, direction, a, b, piece.n[i], radius);
      if (t < best) {
        best = t;
        normal = piece.n[i];
      }
    }
  }
  // `best` is still infinite when nothing was hit, which fails for any finite maxDistance.
  if (!(best <= maxDistance)) return false;
  hit.distance = best;
  hit.normal = normal;
  return true;
}

// ---- polygon paths ----

namespace {

void ConvexHull(std::span<const Vec2> points, std::vector<Vec2>& sorted, std::vector<Vec2>& hull) {
  sorted.assign(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  size_t n = sorted.size();
  hull.clear();
  // An empty hull makes AddConvex add nothing.
  if (n < 3) return;
  // Andrew's monotone chain: lower hull, then upper hull.
  hull.resize(2 * n);
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    while (k >= 2 && Vec2::Cross(hull[k - 1] - hull[k - 2], sorted[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  // `lower` protects the finished lower hull from being popped while the upper one is built.
  // Popping on a zero cross product also drops points on straight edges.
  for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Vec2::Cross(hull[k - 1] - hull[k - 2], sorted[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  // The walk ends on the point it started from, so the repeated last point is cut off.
  hull.resize(k - 1);
}

// Convex, counter-clockwise points into pieces of at most kMaxVertices (a fan around point 0).
void AddConvex(std::span<const Vec2> points, std::vector<ConvexPiece>& out) {
  constexpr int kMax = ConvexPiece::kMaxVertices;
  int n = static_cast<int>(points.size());
  if (n <= kMax) {
    ConvexPiece p = ConvexPiece::Polygon(points);
    if (p.count > 0) out.push_back(p);
    return;
  }
  Vec2 fan[kMax];
  // Each piece holds point 0 and up to kMax - 1 consecutive points, and the next starts on the
  // last one used, so they share an edge. If kMax were 8, ten points would give 0,1..7 and then
  // 0,7,8,9.
  for (int start = 1; start < n - 1; start += kMax - 2) {
    int count = 1;
    fan[0] = points[0];
    for (int i = start; i < n && count < kMax; ++i) fan[count++] = points[i];
    ConvexPiece p = ConvexPiece::Polygon(std::span<const Vec2>(fan, count));
    if (p.count > 0) out.push_back(p);
  }
}

// True only for a proper crossing: touching at an end or overlapping along one line does not
// count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
  float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Expects counter-clockwise corners. Points on the border count as outside, so they do not stop an
// ear from being clipped.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) > 0 && Vec2::Cross(c - b, p - b) > 0 &&
         Vec2::Cross(a - c, p - c) > 0;
}

bool IsConvexRing(const std::vector<Vec2>& pts, const DecomposeScratch::Polygon& poly) {
  for (int i = 0; i < poly.count; ++i) {
    Vec2 a = pts[poly.index[i]], b = pts[poly.index[(i + 1) % poly.count]],
         c = pts[poly.index[(i + 2) % poly.count]];
    // The small tolerance lets corners that become straight after a merge pass despite rounding.
    if (Vec2::Cross(b - a, c - b) < -1e-7f) return false;
  }
  return true;
}

// Joins two polygons sharing the edge (u, v) when the result stays convex and small enough.
bool TryMerge(const std::vector<Vec2>& pts, const DecomposeScratch::Polygon& p,
              const DecomposeScratch::Polygon& q, DecomposeScratch::Polygon& out) {
  // The two shared corners count once: two triangles make 3 + 3 - 2 = 4 corners.
  if (p.count + q.count - 2 > ConvexPiece::kMaxVertices) return false;
  for (int i = 0; i < p.count; ++i) {
    int u = p.index[i], v = p.index[(i + 1) % p.count];
    for (int j = 0; j < q.count; ++j) {
      // Both rings run counter-clockwise, so a shared edge appears in opposite directions in the
      // two.
      if (q.index[j] != v || q.index[(j + 1) % q.count] != u) continue;
      out.count = 0;
      // Walks p from v round to u, then appends q's corners after u. Rings 0,1,2 and 0,2,3 join as
      // 0,1,2,3.
      for (int k = 0; k < p.count; ++k) out.index[out.count++] = p.index[(i + 1 + k) % p.count];
      for (int k = 2; k < q.count; ++k) out.index[out.count++] = q.index[(j + k) % q.count];
      return IsConvexRing(pts, out);
    }
  }
  return false;
}

}  // namespace

bool DecomposePath(std::span<const Vec2> path, std::vector<ConvexPiece>& out,
                   DecomposeScratch& scratch) {
  // The scratch vectors are cleared but keep their memory, so a path rewritten often need not
  // allocate again.
  std::vector<Vec2>& pts = scratch.points;
  pts.clear();
  for (Vec2 p : path) {
    if (!pts.empty() && (p - pts.back()).SqrMagnitude() <= 1e-10f) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() <= 1e-10f) pts.pop_back();
  // Drop points on a straight line between their neighbours.
  for (size_t i = 0; pts.size() >= 3 && i < pts.size();) {
    Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
    float cross = Vec2::Cross(b - a, c - b);
    // Scaling by the edge lengths makes this a limit on distance from the line rather than on
    // area. It also removes spikes that fold straight back.
    if (std::fabs(cross) <= 1e-7f * ((b - a).Magnitude() + (c - b).Magnitude())) {
      pts.erase(pts.begin() + static_cast<long>(i));
      // Removing a point gives its neighbours new edges, so the scan starts over.
      i = 0;
    } else {
      ++i;
    }
  }
  int n = static_cast<int>(pts.size());
  // Nothing is added, yet this is no crossing, so the caller gets true.
  if (n < 3) return true;
  // The turn tests, ear clipping and merging below all rely on counter-clockwise order.
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

  bool convex = true;
  for (int i = 0; i < n && convex; ++i) {
    convex = Vec2::Cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]) > 0;
  }
  if (convex) {
    AddConvex(pts, out);
    return true;
  }
  for (int i = 0; i < n; ++i) {
    for (int j = i + 2; j < n; ++j) {
      // The first and last edges share point 0, just as edges i and i + 1 share a point, so such
      // pairs are not tested.
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
        ConvexHull(pts, scratch.sorted, scratch.hull);
        AddConvex(scratch.hull, out);
        return false;
      }
    }
  }

  // Ear clipping, then greedy merging of neighbouring triangles into convex pieces.
  std::vector<int>& ring = scratch.ring;
  ring.resize(n);
  // `ring` lists the corners not yet cut off, as indices into pts; merging later recognises shared
  // edges by these indices.
  for (int i = 0; i < n; ++i) ring[i] = i;
  auto& polys = scratch.polygons;
  polys.clear();
  while (ring.size() > 3) {
    int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      // A corner that turns right or runs straight cannot be an ear.
      if (Vec2::Cross(b - a, c - b) <= 0) continue;
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        empty = !PointInTriangle(pts[ik], a, b, c);
      }
      if (!empty) continue;
      DecomposeScratch::Polygon tri;
      tri.count = 3;
      tri.index[0] = ia;
      tri.index[1] = ib;
      tri.index[2] = ic;
      polys.push_back(tri);
      // Cutting the tip leaves a smaller outline. An L shape of 6 points loses three ears this
      // way, and with the last triangle makes four.
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    // An outline that merely touches itself passes the crossing test but may run out of ears.
    // Nothing of this path is in `out` yet, so the hull replaces the triangles found so far.
    if (!clipped) {
      ConvexHull(pts, scratch.sorted, scratch.hull);
      AddConvex(scratch.hull, out);
      return false;
    }
  }
  DecomposeScratch::Polygon last;
  last.count = 3;
  for (int k = 0; k < 3; ++k) last.index[k] = ring[k];
  polys.push_back(last);

  // The search restarts after each merge because the joined polygon may now fit one that was
  // rejected before. It ends because every merge leaves one polygon fewer.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        DecomposeScratch::Polygon joined;
        if (TryMerge(pts, polys[i], polys[j], joined)) {
          polys[i] = joined;
          polys.erase(polys.begin() + static_cast<long>(j));
          merged = true;
        }
      }
    }
  }
  Vec2 corners[ConvexPiece::kMaxVertices];
  for (const auto& poly : polys) {
    for (int k = 0; k < poly.count; ++k) corners[k] = pts[poly.index[k]];
    ConvexPiece p = ConvexPiece::Polygon(std::span<const Vec2>(corners, poly.count));
    // Slivers whose area is too small come back without corners and are dropped.
    if (p.count > 0) out.push_back(p);
  }
  return true;
}

}  // namespace engine::physics
