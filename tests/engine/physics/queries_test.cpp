/*
 * Compares the physics queries with brute-force answers. A seeded random scene is built and each
 * collider noted; a query's answer is then checked against a pass over all noted colliders, using
 * the plain geometry at the top. Most of that geometry works in a local frame where a box is
 * axis-aligned around the origin, which keeps the formulas short. Shapes are read from the
 * transforms at the time of each check, so the same checks hold after bodies have moved. The last
 * test instead uses a few hand-placed colliders of extreme sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/physics/layer_matrix.h"
#include "engine/time/random.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::CapsuleCollider2D;
using engine::Random;
using engine::RaycastHit2D;

constexpr float kInf = std::numeric_limits<float>::infinity();

// A shape as the test sees it, worked out from the object's transform with plain geometry,
// independently of the engine's narrow phase.
struct Shape {
  enum Kind { kCircle, kBox, kCapsule } kind;
  Vec2 center;
  float angle;  // degrees
  Vec2 half;    // box: half extents; capsule: (half segment length, radius); circle: (radius, -)

  // Undoes the translation first and the rotation second. Lengths don't change, so a distance
  // measured in the local frame is also the world distance.
  Vec2 ToLocal(Vec2 p) const { return (p - center).Rotated(-angle); }
};

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // Projects p on the line and clamps to the segment's ends. For p = (5, 4) and a segment from (0,
  // 0) to (2, 0), t = 10 / 4 is clamped to 1 and the distance to (2, 0) is 5. A segment of no
  // length counts as the point a, which avoids dividing by zero.
  float t = ab.SqrMagnitude() > 0 ? engine::Clamp01(Vec2::Dot(p - a, ab) / ab.SqrMagnitude()) : 0;
  return Vec2::Distance(p, a + ab * t);
}

// Distance from an axis-aligned box of half extents h around the origin (0 inside).
float BoxDistance(Vec2 p, Vec2 h) {
  // Each axis counts only what sticks out past the half extent: p = (4, 5) with h = (1, 1) leaves
  // (3, 4), so the distance is 5.
  Vec2 d{std::max(std::fabs(p.x) - h.x, 0.0f), std::max(std::fabs(p.y) - h.y, 0.0f)};
  return d.Magnitude();
}

// Signed distance from a point to the shape (negative inside).
float SignedDistance(const Shape& s, Vec2 p) {
  Vec2 l = s.ToLocal(p);
  switch (s.kind) {
    case Shape::kCircle: return l.Magnitude() - s.half.x;
    case Shape::kBox: {
      float outside = BoxDistance(l, s.half);
      if (outside > 0) return outside;
      // Inside, or on the edge, both terms are at most 0 and the larger belongs to the nearest
      // side. With half extents (2, 1), the point (1.5, 0) gives max(-0.5, -1) = -0.5.
      return std::max(std::fabs(l.x) - s.half.x, std::fabs(l.y) - s.half.y);
    }
    // The capsule's segment lies on the local x axis; ShapeOf turns the angle to suit.
    case Shape::kCapsule: return SegmentDistance(l, {-s.half.x, 0}, {s.half.x, 0}) - s.half.y;
  }
  return kInf;
}

// Distance from a segment to an axis-aligned box around the origin (0 when they meet).
float SegmentBoxDistance(Vec2 a, Vec2 b, Vec2 h) {
  // Crossing: clip the segment against the box's slabs.
  float t0 = 0, t1 = 1;
  Vec2 d = b - a;
  bool crosses = true;
  // t0 to t1 is the part of the segment within the slabs handled so far. From (-3, 0) to (1, 0)
  // with h = (1, 1), the x slab leaves 0.5 to 1 and the y slab keeps it, so they cross. An empty
  // range ends the loop.
  for (int axis = 0; axis < 2 && crosses; ++axis) {
    float pa = axis ? a.y : a.x, pd = axis ? d.y : d.x, ph = axis ? h.y : h.x;
    // Parallel to the slab: a division would blow up, and the start point alone decides whether
    // the segment is within.
    if (std::fabs(pd) < 1e-9f) {
      crosses = std::fabs(pa) <= ph;
    } else {
      float u = (-ph - pa) / pd, v = (ph - pa) / pd;
      t0 = std::max(t0, std::min(u, v));
      t1 = std::min(t1, std::max(u, v));
      crosses = t0 <= t1;
    }
  }
  if (crosses) return 0;
  // When they don't meet, the shortest gap has an end of the segment or a corner of the box at one
  // side, so trying those is enough.
  float best = std::min(BoxDistance(a, h), BoxDistance(b, h));
  for (Vec2 corner : {Vec2{h.x, h.y}, Vec2{-h.x, h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, -h.y}}) {
    best = std::min(best, SegmentDistance(corner, a, b));
  }
  return best;
}

std::array<Vec2, 4> Corners(Vec2 center, Vec2 half, float angle) {
  // The corners go round the box, so neighbours in the array share an edge. BoxesOverlap relies on
  // this order.
  return {
      center + Vec2{-half.x, -half.y}.Rotated(angle), center + Vec2{half.x, -half.y}.Rotated(angle),
      center + Vec2{half.x, half.y}.Rotated(angle), center + Vec2{-half.x, half.y}.Rotated(angle)};
}

// Two rotated boxes overlap when no axis of either separates them.
bool BoxesOverlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  for (const auto* poly : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      Vec2 e = (*poly)[(i + 1) % 4] - (*poly)[i];
      // Perpendicular to the edge and not normalised, which does no harm: both boxes are projected
      // on the same n and only compared with each other. Opposite edges repeat an axis without
      // changing the result.
      Vec2 n{-e.y, e.x};
      float minA = kInf, maxA = -kInf, minB = kInf, maxB = -kInf;
      for (Vec2 p : a)
        minA = std::min(minA, Vec2::Dot(p, n)), maxA = std::max(maxA, Vec2::Dot(p, n));
      for (Vec2 p : b)
        minB = std::min(minB, Vec2::Dot(p, n)), maxB = std::max(maxB, Vec2::Dot(p, n));
      // Boxes that merely touch count as apart, in line with the strict comparisons used for
      // circles and capsules.
      if (maxA <= minB || maxB <= minA) return false;
    }
  }
  return true;
}

bool OverlapsBox(const Shape& s, Vec2 center, Vec2 half, float angle) {
  // Moves a point into the frame of the query box, so that circles and capsules can be measured
  // against an axis-aligned box.
  auto local = [&](Vec2 p) { return (p - center).Rotated(-angle); };
  switch (s.kind) {
    case Shape::kCircle: return BoxDistance(local(s.center), half) < s.half.x;
    case Shape::kBox:
      return BoxesOverlap(Corners(s.center, s.half, s.angle), Corners(center, half, angle));
    case Shape::kCapsule: {
      // The segment's ends go from the capsule's frame to the world here, then into the query
      // box's frame below.
      Vec2 a = s.center + Vec2{-s.half.x, 0}.Rotated(s.angle);
      Vec2 b = s.center + Vec2{s.half.x, 0}.Rotated(s.angle);
      return SegmentBoxDistance(local(a), local(b), half) < s.half.y;
    }
  }
  return false;
}

// Where a ray first enters the shape (0 when it starts inside), or infinity.
float RayDistance(const Shape& s, Vec2 origin, Vec2 dir, float length) {
  // Has to come first: from inside a circle the nearer root is negative, and the code below would
  // report a miss.
  if (SignedDistance(s, origin) < 0) return 0;
  Vec2 o = s.ToLocal(origin);
  Vec2 d = dir.Rotated(-s.angle);
  // Solves for the first t where o + d * t is at distance r from c, which needs d of length 1.
  // From (-5, 0) along (1, 0) with r = 2 around the origin: b = -5, q = 21, disc = 4, so t = 5 - 2
  // = 3. A negative t means the circle lies behind.
  auto circle = [&](Vec2 c, float r) {
    Vec2 m = o - c;
    float b = Vec2::Dot(m, d), q = m.SqrMagnitude() - r * r;
    float disc = b * b - q;
    if (disc < 0) return kInf;
    float t = -b - std::sqrt(disc);
    return t >= 0 ? t : kInf;
  };
  auto slab = [&](Vec2 h) {
    // Starting t0 at 0 rules out boxes behind the origin: from (5, 0) along (1, 0) with h = (1,
    // 1), t1 drops to -4, below t0, and the result is a miss.
    float t0 = 0, t1 = kInf;
    for (int axis = 0; axis < 2; ++axis) {
      float po = axis ? o.y : o.x, pd = axis ? d.y : d.x, ph = axis ? h.y : h.x;
      // A ray parallel to this slab either misses the box altogether or isn't limited by this
      // axis.
      if (std::fabs(pd) < 1e-9f) {
        if (std::fabs(po) > ph) return kInf;
        continue;
      }
      float u = (-ph - po) / pd, v = (ph - po) / pd;
      t0 = std::max(t0, std::min(u, v));
      t1 = std::min(t1, std::max(u, v));
    }
    return t0 <= t1 ? t0 : kInf;
  };
  float t = kInf;
  switch (s.kind) {
    case Shape::kCircle: t = circle({0, 0}, s.half.x); break;
    case Shape::kBox: t = slab(s.half); break;
    case Shape::kCapsule:
      // A capsule is two end circles joined by a box. An origin outside the capsule is outside all
      // three, so the earliest entry into one of them is the entry into the whole.
      t = std::min({circle({-s.half.x, 0}, s.half.y), circle({s.half.x, 0}, s.half.y),
                    slab({s.half.x, s.half.y})});
      break;
  }
  return t <= length ? t : kInf;
}

// Layer and trigger flag are noted when the scene is built; a test that changes either later must
// update the entry too.
struct Entry {
  Collider2D* collider;
  int layer;
  bool trigger;
};

class QueriesTest : public PhysicsTest {
 protected:
  // A random scene of circles, turned boxes and capsules, some static, some on bodies.
  void Build(int count, uint64_t seed) {
    physics->SetLayerMatrix(engine::LayerMatrix::Empty());  // nothing pushes anything
    // Scene and queries draw from this one sequence, so a run can be repeated. Adding or
    // reordering a draw changes everything drawn after it.
    Random::Seed(seed);
    for (int i = 0; i < count; ++i) {
      GameObject* go = Object("s", {Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f)});
      go->SetLayer(Random::Range(0, 4));
      go->transform().SetRotation(Random::Range(0.0f, 360.0f));
      int kind = Random::Range(0, 3);
      // 0 leaves the object without a body, 1 makes it dynamic, anything else kinematic.
      int body = Random::Range(0, 3);
      if (body > 0) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(body == 1 ? BodyType::Dynamic : BodyType::Kinematic);
        rb->SetVelocity({Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)});
      }
      Collider2D* c;
      if (kind == 0) {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(Random::Range(0.1f, 1.5f));
        c = circle;
      } else if (kind == 1) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f)});
        c = box;
      } else {
        auto* capsule = go->AddComponent<CapsuleCollider2D>();
        capsule->SetSize({Random::Range(0.2f, 1.0f), Random::Range(1.0f, 3.0f)});
        c = capsule;
      }
      c->SetIsTrigger(Random::Range(0, 4) == 0);
      entries.push_back({c, go->layer(), c->isTrigger()});
    }
  }

  // Reads the transform on every call, so it follows moving bodies. It looks at neither scale nor
  // a collider offset; Build sets neither, and a scene that did would need them here.
  Shape ShapeOf(const Collider2D* c) const {
    const engine::Transform& t = c->transform();
    Shape s{Shape::kCircle, t.position().xy(), t.rotation(), {}};
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(c)) {
      s.half = {circle->radius(), 0};
    } else if (auto* box = dynamic_cast<const BoxCollider2D*>(c)) {
      s.kind = Shape::kBox;
      s.half = box->size() * 0.5f;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider2D*>(c)) {
      // Vertical capsule of width w and height h: along the object's up axis.
      s.kind = Shape::kCapsule;
      float r = capsule->size().x * 0.5f;
      // Size (1, 3) gives r = 0.5 and a half segment of 1.5 - 0.5 = 1. A capsule wider than tall
      // is clamped to a segment of no length, which is a circle.
      s.half = {std::max(0.0f, capsule->size().y * 0.5f - r), r};
      // Shape keeps the segment on local x, so a quarter turn stands it along the up axis.
      s.angle += 90;
    }
    return s;
  }

  template <class Pred>
  std::set<Collider2D*> Truth(uint32_t mask, bool triggers, Pred&& overlaps) const {
    std::set<Collider2D*> out;
    for (const Entry& e : entries) {
      // Bit n of the mask lets layer n through: mask 5 keeps layers 0 and 2. Triggers are dropped
      // unless asked for.
      if (!((mask >> e.layer) & 1u) || (!triggers && e.trigger)) continue;
      if (overlaps(ShapeOf(e.collider))) out.insert(e.collider);
    }
    return out;
  }

  static uint32_t RandomMask() {
    // Drawn from 1 up, so the mask always has a bit set; now and then it is all layers instead.
    return Random::Range(0, 3) == 0 ? engine::kAllLayers
                                    : static_cast<uint32_t>(Random::Range(1, 16));
  }

  // The query's full answer matches the truth, and a small buffer gets a capped subset.
  template <class Query>
  void Check(const std::set<Collider2D*>& truth, Query&& query) {
    // Room for every collider in the scene, so a full answer isn't cut short.
    std::vector<Collider2D*> buffer(entries.size());
    int n = query(std::span<Collider2D*>(buffer));
    // Sets ignore the order of the answer, and comparing their size with n exposes repeats.
    std::set<Collider2D*> got(buffer.begin(), buffer.begin() + n);
    EXPECT_EQ(static_cast<size_t>(n), got.size()) << "a collider reported twice";
    EXPECT_EQ(got, truth);
    std::array<Collider2D*, 2> small{};
    // The same query again with room for two. Which two it returns is left open; they only have to
    // belong to the truth.
    int capped = query(std::span<Collider2D*>(small));
    EXPECT_EQ(capped, std::min<int>(2, static_cast<int>(truth.size())));
    for (int i = 0; i < capped; ++i) EXPECT_TRUE(truth.count(small[i]));
  }

  void CheckAllQueries(int rounds) {
    for (int q = 0; q < rounds; ++q) {
      // Reaches one unit past the area where Build places centres, so some queries fall at the rim
      // of the scene.
      Vec2 p{Random::Range(-11.0f, 11.0f), Random::Range(-11.0f, 11.0f)};
      float r = Random::Range(0.0f, 3.0f);
      uint32_t mask = RandomMask();
      bool triggers = Random::Range(0, 2) == 0;
      Check(Truth(mask, triggers, [&](const Shape& s) { return SignedDistance(s, p) < r; }),
            [&](std::span<Collider2D*> out) {
              return physics->OverlapCircle(p, r, mask, out, triggers);
            });
      Check(Truth(mask, triggers, [&](const Shape& s) { return SignedDistance(s, p) < 0; }),
            [&](std::span<Collider2D*> out) {
              return physics->OverlapPoint(p, mask, out, triggers);
            });
      Vec2 size{Random::Range(0.1f, 4.0f), Random::Range(0.1f, 4.0f)};
      float angle = Random::Range(0.0f, 180.0f);
      Check(Truth(mask, triggers,
                  [&](const Shape& s) { return OverlapsBox(s, p, size * 0.5f, angle); }),
            [&](std::span<Collider2D*> out) {
              return physics->OverlapBox(p, size, angle, mask, out, triggers);
            });
      std::vector<Collider2D*> all;
      // This form is given neither mask nor trigger flag, so it is held to all layers with
      // triggers included.
      physics->OverlapCircleAll(p, r, all);
      EXPECT_EQ(std::set<Collider2D*>(all.begin(), all.end()),
                Truth(engine::kAllLayers, true,
                      [&](const Shape& s) { return SignedDistance(s, p) < r; }));
    }
  }

  std::vector<Entry> entries;
};

TEST_F(QueriesTest, OverlapsMatchBruteForceOnRandomScenes) {
  Build(150, 11);
  CheckAllQueries(150);
  // After the bodies have moved for a while (the grid relinks them), still.
  Step(20);
  // The random sequence goes on, so this round asks about other places than the first.
  CheckAllQueries(150);
}

TEST_F(QueriesTest, RayCastsMatchBruteForce) {
  Build(120, 12);
  Step(5);
  for (int q = 0; q < 200; ++q) {
    Vec2 origin{Random::Range(-11.0f, 11.0f), Random::Range(-11.0f, 11.0f)};
    float angle = Random::Range(0.0f, 360.0f);
    Vec2 dir = Vec2{1, 0}.Rotated(angle);
    float length = Random::Range(0.5f, 25.0f);
    uint32_t mask = RandomMask();
    std::vector<std::pair<float, Collider2D*>> truth;
    for (const Entry& e : entries) {
      // Only the mask filters here: triggers count as hits too.
      if (!((mask >> e.layer) & 1u)) continue;
      float t = RayDistance(ShapeOf(e.collider), origin, dir, length);
      if (t < kInf) truth.push_back({t, e.collider});
    }
    // Sorts by distance; equal distances fall back to the pointer, which doesn't matter because
    // only distances are compared below.
    std::sort(truth.begin(), truth.end());
    RaycastHit2D hit;
    // The direction is deliberately three units long: distance and length must still be in world
    // units, not in multiples of dir.
    bool any = physics->Raycast(origin, dir * 3.0f, length, mask, hit);
    ASSERT_EQ(any, !truth.empty());
    if (!any) continue;
    EXPECT_NEAR(hit.distance, truth[0].first, 1e-3f);
    // The share of the full length: a hit at 5 on a ray of 20 is 0.25.
    EXPECT_NEAR(hit.fraction, truth[0].first / length, 1e-3f);
    EXPECT_NEAR(Vec2::Distance(hit.point, origin + dir * hit.distance), 0.0f, 1e-4f);
    // The nearest hits, nearest first.
    std::array<RaycastHit2D, 4> hits{};
    int n = physics->RaycastAll(origin, dir, length, mask, hits);
    ASSERT_EQ(n, std::min<int>(4, static_cast<int>(truth.size())));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(hits[i].distance, truth[i].first, 1e-3f);
  }
}

TEST_F(QueriesTest, ClosestMatchesBruteForce) {
  Build(120, 13);
  for (int q = 0; q < 200; ++q) {
    Vec2 p{Random::Range(-12.0f, 12.0f), Random::Range(-12.0f, 12.0f)};
    float reach = Random::Range(0.0f, 8.0f);
    uint32_t mask = RandomMask();
    float best = kInf;
    for (const Entry& e : entries) {
      // A point inside a shape counts as distance 0, not negative.
      if ((mask >> e.layer) & 1u)
        best = std::min(best, std::max(0.0f, SignedDistance(ShapeOf(e.collider), p)));
    }
    // No real distance is -1, so a value left unwritten would fail the comparison.
    float distance = -1;
    Collider2D* found = physics->Closest(p, reach, mask, &distance);
    // Also covers a mask that matches no collider, since best is then still infinite.
    if (best > reach) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(distance, best, 1e-4f);
    // Checks the distance of the collider found, not which one it is: several may tie, such as
    // overlapping shapes that all contain p.
    EXPECT_NEAR(std::max(0.0f, SignedDistance(ShapeOf(found), p)), best, 1e-4f);
  }
}

// Large colliders (an arena wall, a despawn ring) live on coarser grid levels and in the list
// of oversized ones; queries and contacts still find them.
TEST_F(QueriesTest, FindsCollidersOfEverySize) {
  GameObject* wall = Object("wall", {0, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({4000, 1});
  GameObject* ring = Object("ring", {0, 30});
  ring->AddComponent<CircleCollider2D>()->SetRadius(20);
  GameObject* pebble = Object("pebble", {100, 0.2f});
  pebble->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  std::array<Collider2D*, 4> out{};
  // The wall spans x from -2000 to 2000 and y from -0.5 to 0.5, so this point is inside it, far
  // from its centre.
  EXPECT_EQ(physics->OverlapPoint({1500, 0.1f}, engine::kAllLayers, out), 1);
  EXPECT_EQ(out[0], wall->GetComponent<BoxCollider2D>());
  // About 14.1 from the ring's centre at (0, 30), within its radius of 20 and well above the wall.
  EXPECT_EQ(physics->OverlapPoint({10, 40}, engine::kAllLayers, out), 1);
  // The pebble lies within the wall's height, so one small circle must find the tiny and the huge
  // collider together.
  EXPECT_EQ(physics->OverlapCircle({100, 0.2f}, 0.05f, engine::kAllLayers, out), 2);
  GameObject* ball = Ball("ball", {1200, 0.5f}, 0.3f, BodyType::Kinematic);
  Log(ball, "ball");
  Step();
  // The ball's lowest point is at y = 0.2, under the wall's top at 0.5; nothing else is near x =
  // 1200, so exactly one event is due.
  EXPECT_EQ(events, (std::vector<std::string>{"ball.CollisionEnter wall"}));
}

}  // namespace
}  // namespace physics_test
