#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/log/log.h"
#include "engine/physics/shapes.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::CapsuleCollider2D;
using engine::physics::ConvexPiece;

using CollidersTest = PhysicsTest;

bool Hits(PhysicsWorld2D* physics, Vec2 p) {
  std::array<Collider2D*, 4> out{};
  return physics->OverlapPoint(p, engine::kAllLayers, out) > 0;
}

// Paths rewritten at run time (a laser's segments each frame): contacts and queries follow.
TEST_F(CollidersTest, PolygonPathsChangeAtRunTime) {
  GameObject* laser = Object("laser", {0, 0});
  auto* poly = laser->AddComponent<PolygonCollider2D>();
  EXPECT_EQ(poly->pathCount(), 0);
  GameObject* hero = Ball("hero", {5, 0}, 0.3f, BodyType::Kinematic);
  Log(hero, "h");
  poly->SetPathCount(1);
  const Vec2 away[] = {{-1, -0.1f}, {1, -0.1f}, {1, 0.1f}, {-1, 0.1f}};
  poly->SetPath(0, away);
  Step();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Hits(physics, {0.5f, 0}));
  const Vec2 across[] = {{0, -0.1f}, {6, -0.1f}, {6, 0.1f}, {0, 0.1f}};
  poly->SetPath(0, across);
  EXPECT_TRUE(Hits(physics, {3, 0}));  // queries see the new path at once
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"h.CollisionEnter laser"}));
  events.clear();
  poly->SetPathCount(0);  // no segment: no shape, the contact ends
  EXPECT_EQ(events, (std::vector<std::string>{"h.CollisionExit laser"}));
  EXPECT_FALSE(Hits(physics, {3, 0}));
  Step();
  EXPECT_EQ(events.size(), 1u);

  engine::LogCapture capture;
  poly->SetPath(2, across);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "SetPath(2) is outside the 0 paths"));
}

TEST_F(CollidersTest, ConcavePathsAndSeveralPaths) {
  GameObject* go = Object("shape", {0, 0});
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->SetPathCount(2);
  // An L (clockwise, to check the winding does not matter) and a separate square.
  const Vec2 ell[] = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};
  const Vec2 square[] = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
  poly->SetPath(0, ell);
  poly->SetPath(1, square);
  struct Probe {
    Vec2 at;
    bool inside;
  };
  const Probe probes[] = {{{0.5f, 2.5f}, true}, {{2.5f, 0.5f}, true},  {{0.5f, 0.3f}, true},
                          {{2, 2}, false},      {{1.5f, 1.5f}, false}, {{5.5f, 5.5f}, true},
                          {{4, 4}, false}};
  for (const Probe& p : probes) EXPECT_EQ(Hits(physics, p.at), p.inside) << p.at.x << "," << p.at.y;
  // A ball falling into the notch of the L touches it.
  GameObject* ball = Ball("ball", {2, 2}, 0.3f, BodyType::Kinematic);
  Log(ball, "b");
  Step();
  EXPECT_TRUE(events.empty());
  ball->transform().SetPosition({1.2f, 1.2f, 0});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"b.CollisionEnter shape"}));
}

TEST_F(CollidersTest, PathDecompositionCoversTheShape) {
  // A star (concave, 10 points): the pieces are convex, small enough and cover its area.
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) star.push_back(Vec2{i % 2 ? 1.0f : 2.5f, 0}.Rotated(36.0f * i));
  std::vector<ConvexPiece> pieces;
  engine::physics::DecomposeScratch scratch;
  EXPECT_TRUE(engine::physics::DecomposePath(star, pieces, scratch));
  double area = 0;
  for (const ConvexPiece& p : pieces) {
    ASSERT_GE(p.count, 3);
    ASSERT_LE(p.count, ConvexPiece::kMaxVertices);
    for (int i = 0; i < p.count; ++i) {
      Vec2 a = p.v[i], b = p.v[(i + 1) % p.count], c = p.v[(i + 2) % p.count];
      EXPECT_GE(Vec2::Cross(b - a, c - b), -1e-5f);
      area += 0.5 * Vec2::Cross(a, b);
    }
  }
  double starArea = 0;
  for (size_t i = 0; i < star.size(); ++i)
    starArea += 0.5 * Vec2::Cross(star[i], star[(i + 1) % star.size()]);
  EXPECT_NEAR(area, starArea, 1e-4);
  // A path crossing itself falls back to its hull; too few points give nothing.
  pieces.clear();
  const Vec2 bowtie[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  EXPECT_FALSE(engine::physics::DecomposePath(bowtie, pieces, scratch));
  EXPECT_EQ(pieces.size(), 1u);
  pieces.clear();
  const Vec2 line[] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_TRUE(engine::physics::DecomposePath(line, pieces, scratch));
  EXPECT_TRUE(pieces.empty());
}

// Shapes follow the world position, rotation and lossy scale, parents included.
TEST_F(CollidersTest, ShapesFollowTransformsAndParentScale) {
  GameObject* parent = Object("parent", {10, 0});
  GameObject* child = world.CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  child->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* box = child->AddComponent<BoxCollider2D>();
  box->SetSize({2, 0.2f});
  box->SetOffset({0, 3});
  EXPECT_TRUE(Hits(physics, {11.4f, 0}));
  EXPECT_TRUE(Hits(physics, {11.9f, 3}));
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetRotation(90);
  Step();  // transform writes reach physics in the next step
  // Child now at (10, 2); circle of radius 1; the box offset (0, 3) scaled and turned to (-6, 0).
  EXPECT_TRUE(Hits(physics, {10, 2.9f}));
  EXPECT_FALSE(Hits(physics, {11.4f, 0}));
  EXPECT_TRUE(Hits(physics, {4, 2 + 1.9f}));  // the box's long side runs along y now
  EXPECT_FALSE(Hits(physics, {4 + 1.9f, 2}));
  // A mirrored scale (as monsters turning left use) mirrors the child over, radius kept.
  parent->transform().SetLocalScale({-2, 2, 0});
  Step();
  EXPECT_TRUE(Hits(physics, {10, -2.9f}));
  EXPECT_FALSE(Hits(physics, {10, 2.9f}));
}

// Colliders on child objects move with the body above them.
TEST_F(CollidersTest, ChildCollidersMoveWithTheirBody) {
  GameObject* hero = Object("hero", {0, 0});
  auto* rb = hero->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Kinematic);
  GameObject* radius = world.CreateObject("pickupper", &hero->transform());
  auto* trigger = radius->AddComponent<CircleCollider2D>();
  trigger->SetRadius(2);
  trigger->SetIsTrigger(true);
  EXPECT_EQ(trigger->attachedRigidbody(), rb);
  GameObject* gem = Ball("gem", {4, 0}, 0.2f, BodyType::Static, "Pick");
  gem->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Log(gem, "g");
  rb->SetVelocity({20, 0});  // 0.4 per step
  Step(6);
  EXPECT_NEAR(radius->transform().position().x, 2.4f, 1e-4f);
  EXPECT_EQ(events.front(), "g.TriggerEnter pickupper");
  // Triggers on one body do not meet the body's other colliders.
  hero->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  events.clear();
  rb->SetVelocity({});
  Step();
  for (const std::string& e : events) EXPECT_EQ(e.find("hero"), std::string::npos) << e;
  // Without its body the child collider is static and follows its transform.
  rb->SetEnabled(false);
  EXPECT_EQ(trigger->attachedRigidbody(), nullptr);
  hero->transform().SetPosition({-20, 0, 0});
  Step();
  EXPECT_FALSE(Hits(physics, {2.4f, 0}));
  EXPECT_TRUE(Hits(physics, {-20, 1.5f}));
}

TEST_F(CollidersTest, BoundsFollowTheBody) {
  GameObject* ball = Ball("ball", {0, 0}, 0.5f, BodyType::Kinematic);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({50, 0});
  Step();
  engine::physics::Aabb box = ball->GetComponent<CircleCollider2D>()->bounds();
  EXPECT_NEAR(box.min.x, 0.5f, 1e-5f);
  EXPECT_NEAR(box.max.y, 0.5f, 1e-5f);
}

TEST_F(CollidersTest, CapsulesRunAlongTheirDirection) {
  GameObject* go = Object("capsule", {0, 0});
  auto* capsule = go->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({1, 4});
  EXPECT_TRUE(Hits(physics, {0, 1.9f}));
  EXPECT_FALSE(Hits(physics, {0.45f, 1.9f}));  // the rounded end
  EXPECT_FALSE(Hits(physics, {1.9f, 0}));
  capsule->SetDirection(CapsuleCollider2D::Direction::Horizontal);
  capsule->SetSize({4, 1});
  EXPECT_TRUE(Hits(physics, {1.9f, 0}));
  EXPECT_FALSE(Hits(physics, {0, 1.9f}));
}

// Components load their authored fields from content, and a loaded collider takes part.
TEST_F(CollidersTest, FieldsLoadFromContent) {
  auto node = nlohmann::json::parse(R"({
    "name": "wall", "layer": 0, "position": [0, 0],
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 4, "linearDamping": 1.5},
      {"type": "BoxCollider2D", "size": [4, 1], "offset": [0, 1], "isTrigger": true},
      {"type": "CircleCollider2D", "radius": 0.25},
      {"type": "CapsuleCollider2D", "size": [1, 3], "direction": "Horizontal"},
      {"type": "PolygonCollider2D", "paths": [[[10, 10], [11, 10], [11, 11]]]}
    ]
  })");
  std::vector<std::string> errors;
  bool active = true;
  GameObject* go =
      engine::Content::Instance().BuildObject(world, node, nullptr, "test.json", errors, active);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_NE(go, nullptr);
  go->SetActive(active);
  auto* rb = go->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
  EXPECT_EQ(rb->mass(), 4.0f);
  EXPECT_EQ(rb->linearDamping(), 1.5f);
  auto* box = go->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), Vec2(4, 1));
  EXPECT_EQ(box->offset(), Vec2(0, 1));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(go->GetComponent<CircleCollider2D>()->radius(), 0.25f);
  EXPECT_EQ(go->GetComponent<CapsuleCollider2D>()->direction(),
            CapsuleCollider2D::Direction::Horizontal);
  EXPECT_EQ(go->GetComponent<PolygonCollider2D>()->pathCount(), 1);
  EXPECT_TRUE(Hits(physics, {1.9f, 1.4f}));
  EXPECT_TRUE(Hits(physics, {10.9f, 10.1f}));
  // And written back the same way.
  nlohmann::json written = engine::Content::Instance().WriteObject(*go);
  EXPECT_EQ(written["components"][1]["size"], nlohmann::json::parse("[4.0, 1.0]"));
  EXPECT_EQ(written["components"][0]["bodyType"], "Kinematic");
}

}  // namespace
}  // namespace physics_test
