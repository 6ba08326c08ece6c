#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/shapes.h"

namespace {

using engine::Vec2;
using engine::physics::Collide;
using engine::physics::ConvexPiece;
using engine::physics::Manifold;
using engine::physics::RayCast;
using engine::physics::RayHit;

ConvexPiece Box(Vec2 center, Vec2 half, float angle = 0) {
  Vec2 corners[4] = {
      center + Vec2{-half.x, -half.y}.Rotated(angle), center + Vec2{half.x, -half.y}.Rotated(angle),
      center + Vec2{half.x, half.y}.Rotated(angle), center + Vec2{-half.x, half.y}.Rotated(angle)};
  return ConvexPiece::Polygon(corners);
}

// One box resting on another: two contact points along the shared face, the normal from the
// first to the second, separations the depth.
TEST(ShapesTest, BoxesOnEachOtherTouchAlongTheirFace) {
  Manifold m;
  ASSERT_TRUE(Collide(Box({0, 0}, {2, 0.5f}), {}, Box({0.5f, 0.9f}, {0.5f, 0.5f}), {}, m));
  EXPECT_NEAR(m.normal.x, 0.0f, 1e-5f);
  EXPECT_NEAR(m.normal.y, 1.0f, 1e-5f);
  ASSERT_EQ(m.pointCount, 2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(m.separations[i], -0.1f, 1e-5f);
  EXPECT_NEAR(std::fabs(m.points[0].x - m.points[1].x), 1.0f, 1e-5f);
  EXPECT_NEAR(m.points[0].y, 0.45f, 1e-5f);  // halfway between the two surfaces
  // Shifted apart, they no longer touch.
  EXPECT_FALSE(Collide(Box({0, 0}, {2, 0.5f}), {0, -0.2f}, Box({0.5f, 0.9f}, {0.5f, 0.5f}), {}, m));
}

// The push comes out through the nearest face, also when the centre is deep inside.
TEST(ShapesTest, CircleInsideABoxLeavesByTheNearestFace) {
  struct Case {
    Vec2 center;
    Vec2 normal;  // from the circle to the box
    float depth;
  };
  const Case cases[] = {{{1.7f, 0}, {-1, 0}, 0.6f},  // centre inside, near the right face
                        {{0, -0.8f}, {0, 1}, 0.5f},  // centre inside, near the bottom
                        {{2.2f, 0}, {-1, 0}, 0.1f},  // centre outside, overlapping
                        {{2.16f, 1.12f}, {-0.8f, -0.6f}, 0.1f}};  // at the corner
  for (const Case& c : cases) {
    SCOPED_TRACE(c.center.x);
    Manifold m;
    ASSERT_TRUE(Collide(ConvexPiece::Circle(c.center, 0.3f), {}, Box({0, 0}, {2, 1}), {}, m));
    EXPECT_NEAR(m.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(m.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(-m.Deepest(), c.depth, 1e-4f);
  }
}

TEST(ShapesTest, CapsulesAndSegments) {
  Manifold m;
  // Crossing capsules: cores intersect.
  ConvexPiece a = ConvexPiece::Segment({-1, 0}, {1, 0}, 0.1f);
  ConvexPiece b = ConvexPiece::Segment({0, -1}, {0, 1}, 0.1f);
  ASSERT_TRUE(Collide(a, {}, b, {}, m));
  EXPECT_LT(m.Deepest(), -0.2f + 1e-5f);
  // Parallel capsules 0.15 apart with radii 0.1: overlap 0.05.
  ASSERT_TRUE(Collide(a, {}, a, {0.5f, 0.15f}, m));
  EXPECT_NEAR(m.Deepest(), -0.05f, 1e-5f);
  EXPECT_NEAR(m.normal.y, 1.0f, 1e-5f);
  // End to end in a line: apart.
  EXPECT_FALSE(Collide(a, {}, a, {2.3f, 0}, m));
}

TEST(ShapesTest, RaysAgainstPiecesOfEveryKind) {
  RayHit hit;
  ASSERT_TRUE(RayCast(Box({0, 0}, {1, 1}), {-5, 0.5f}, {1, 0}, 10, 0, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
  // Grown by a radius (a circle swept along the ray).
  ASSERT_TRUE(RayCast(Box({0, 0}, {1, 1}), {-5, 0.5f}, {1, 0}, 10, 0.5f, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  ASSERT_TRUE(RayCast(ConvexPiece::Circle({3, 0}, 1), {0, 0}, {1, 0}, 10, 0, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
  ASSERT_TRUE(RayCast(ConvexPiece::Segment({0, -1}, {0, 1}, 0.25f), {-3, 0}, {1, 0}, 10, 0, hit));
  EXPECT_NEAR(hit.distance, 2.75f, 1e-5f);
  EXPECT_FALSE(RayCast(Box({0, 0}, {1, 1}), {-5, 3}, {1, 0}, 10, 0, hit));
  EXPECT_FALSE(RayCast(Box({0, 0}, {1, 1}), {-5, 0}, {1, 0}, 3, 0, hit));  // too short
  // Starting inside: a hit at once, facing back along the ray.
  ASSERT_TRUE(RayCast(Box({0, 0}, {1, 1}), {0, 0}, {1, 0}, 10, 0, hit));
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.normal, Vec2(-1, 0));
}

}  // namespace
