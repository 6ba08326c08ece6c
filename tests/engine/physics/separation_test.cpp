#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/random.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using SeparationTest = PhysicsTest;

float LargestOverlap(const std::vector<GameObject*>& balls, float radius) {
  float worst = 0;
  for (size_t i = 0; i < balls.size(); ++i) {
    for (size_t j = i + 1; j < balls.size(); ++j) {
      float d = Vec2::Distance(balls[i]->transform().position().xy(),
                               balls[j]->transform().position().xy());
      worst = std::max(worst, 2 * radius - d);
    }
  }
  return worst;
}

// A crowd pressed around a kinematic post every step settles with almost no overlap.
TEST_F(SeparationTest, APackedCrowdKeepsItsBodiesApart) {
  GameObject* post = Ball("post", {0, 0}, 0.5f, BodyType::Kinematic);
  std::vector<GameObject*> crowd;
  engine::Random::Seed(3);
  for (int i = 0; i < 300; ++i) {
    Vec2 at = engine::Random::insideUnitCircle() * 6.0f;
    GameObject* go = Ball("m", at, 0.3f, BodyType::Dynamic);
    go->GetComponent<Rigidbody2D>()->SetLinearDamping(2);
    crowd.push_back(go);
  }
  for (int step = 0; step < 300; ++step) {
    for (GameObject* go : crowd) {
      auto* rb = go->GetComponent<Rigidbody2D>();
      Vec2 p = rb->position();
      if (p.Magnitude() > 1e-3f) rb->SetVelocity(rb->velocity() - p.Normalized() * 0.12f);
    }
    Step();
  }
  EXPECT_LT(LargestOverlap(crowd, 0.3f), 0.01f);
  // Packed: most bodies are within the disc such a crowd fills.
  int inside = 0;
  for (GameObject* go : crowd) inside += go->transform().position().xy().Magnitude() < 6.5f;
  EXPECT_GT(inside, 280);
  EXPECT_EQ(post->transform().position().xy(), Vec2(0, 0));
}

TEST_F(SeparationTest, HeavierBodiesMoveLessAndStaticOrKinematicOnesNotAtAll) {
  struct Case {
    BodyType type;
    float mass;
    float expectedShare;  // of the overlap taken by the light body
  };
  const Case cases[] = {{BodyType::Dynamic, 1, 0.5f},
                        {BodyType::Dynamic, 3, 0.75f},
                        {BodyType::Kinematic, 1, 1.0f},
                        {BodyType::Static, 1, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mass);
    GameObject* light = Ball("light", {0, 0}, 0.5f, BodyType::Dynamic);
    GameObject* other = Ball("other", {0.6f, 0}, 0.5f, BodyType::Dynamic);
    auto* rb = other->GetComponent<Rigidbody2D>();
    rb->SetBodyType(c.type);
    rb->SetMass(c.mass);
    Step();
    float overlap = 0.4f;
    EXPECT_NEAR(-light->transform().position().x, overlap * c.expectedShare, 1e-4f);
    EXPECT_NEAR(other->transform().position().x - 0.6f, overlap * (1 - c.expectedShare), 1e-4f);
    light->Destroy();
    other->Destroy();
    Step();
  }
}

// Velocities come from where the solver put the bodies: a body pushed out of a wall does not
// keep running into it.
TEST_F(SeparationTest, VelocitiesFollowTheCorrectedPositions) {
  GameObject* wall = Object("wall", {0, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({1, 10});
  GameObject* ball = Ball("ball", {-1, 0}, 0.3f, BodyType::Dynamic);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({5, 0});
  Step(10);
  EXPECT_NEAR(ball->transform().position().x, -0.8f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
  // Zeroed velocity stays zero.
  rb->SetVelocity({});
  rb->SetAngularVelocity(0);
  Step();
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

// Bodies thrown at a thin arena wall at speeds well above a monster's never get through it.
TEST_F(SeparationTest, WallsHoldAtHighSpeed) {
  for (float speed : {5.0f, 20.0f, 60.0f, 150.0f}) {
    SCOPED_TRACE(speed);
    GameObject* wall = Object("wall", {0, 0}, "Wall");
    wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 20});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 10; ++i) {
      GameObject* go = Ball("ball", {-3, -4.5f + i}, 0.3f, BodyType::Dynamic, "Monster");
      go->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
      balls.push_back(go);
    }
    for (int step = 0; step < 60; ++step) {
      for (GameObject* go : balls) go->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
      Step();
    }
    for (GameObject* go : balls) EXPECT_LT(go->transform().position().x, -0.1f);
    wall->Destroy();
    for (GameObject* go : balls) go->Destroy();
    Step();
  }
}

// Only solid colliders of static or kinematic bodies on a layer the fast body pushes stop it;
// a wall made solid between steps holds from the next step.
TEST_F(SeparationTest, FastBodiesStopOnlyAtSolidWallsOnLayersTheyPush) {
  engine::LayerMatrix matrix = engine::LayerMatrix::Empty();
  matrix.SetPush(Layer("Monster"), Layer("Wall"), true);
  matrix.SetTouch(Layer("Monster"), Layer("Pick"), true);
  physics->SetLayerMatrix(matrix);
  struct Case {
    const char* layer;
    BodyType type;
    bool trigger;
    bool solidBeforeTheRun;  // the trigger is turned solid just before the ball sets off
    bool stops;
  };
  const Case cases[] = {
      {"Wall", BodyType::Static, false, false, true},
      {"Wall", BodyType::Kinematic, false, false, true},
      {"Wall", BodyType::Static, true, false, false},
      {"Wall", BodyType::Static, true, true, true},
      {"Pick", BodyType::Static, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.layer << " trigger " << c.trigger << " made solid " << c.solidBeforeTheRun);
    GameObject* wall = Object("wall", {0, 0}, c.layer);
    if (c.type != BodyType::Static) wall->AddComponent<Rigidbody2D>()->SetBodyType(c.type);
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->SetSize({0.2f, 4});
    box->SetIsTrigger(c.trigger);
    GameObject* ball = Ball("ball", {-3, 0}, 0.3f, BodyType::Dynamic, "Monster");
    Step();
    if (c.solidBeforeTheRun) box->SetIsTrigger(false);
    // Three units a step: without the sweep the ball would jump over the wall.
    for (int step = 0; step < 4; ++step) {
      ball->GetComponent<Rigidbody2D>()->SetVelocity({150, 0});
      Step();
    }
    const float x = ball->transform().position().x;
    if (c.stops) {
      EXPECT_LT(x, -0.1f);
    } else {
      EXPECT_GT(x, 3.0f);
    }
    wall->Destroy();
    ball->Destroy();
    Step();
  }
}

// A fast body is walked along its path only when that path comes near a wall it pushes; each
// case is a way of coming near that the test must see: a wall moved into the path in the same
// step, a collider far from its body's origin, a collider moved onto a pushing layer.
TEST_F(SeparationTest, FastBodiesAreSweptWheneverTheirPathMeetsAWall) {
  engine::LayerMatrix matrix = engine::LayerMatrix::Empty();
  matrix.SetPush(Layer("Monster"), Layer("Wall"), true);
  physics->SetLayerMatrix(matrix);
  struct Case {
    const char* what;
    Vec2 wallFrom;            // the kinematic wall is carried to the origin in the first run step
    Vec2 bodyAt;              // the collider sits on a child at the origin's height
    const char* layerBefore;  // the collider's layer until the run starts (then "Monster")
  };
  const Case cases[] = {
      {"a wall moved into the path", {0, 10}, {-3, 0}, "Monster"},
      {"a collider far from its body", {0, 0}, {-3, 5}, "Monster"},
      {"a collider moved onto a pushing layer", {0, 0}, {-3, 0}, "Pick"},
  };
  const float dt = engine::Time::fixedDeltaTime();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* wall = Object("wall", c.wallFrom, "Wall");
    auto* wallBody = wall->AddComponent<Rigidbody2D>();
    wallBody->SetBodyType(BodyType::Kinematic);
    wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 4});
    GameObject* body = Object("body", c.bodyAt);
    auto* rb = body->AddComponent<Rigidbody2D>();
    GameObject* shape = world.CreateObject("shape", &body->transform());
    shape->SetLayer(Layer(c.layerBefore));
    shape->transform().SetPosition({c.bodyAt.x, 0, 0});
    shape->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    Step();
    shape->SetLayer(Layer("Monster"));
    wallBody->SetVelocity(-c.wallFrom / dt);
    // 3.5 units a step: the ball would land clear past the wall without the sweep.
    for (int step = 0; step < 4; ++step) {
      rb->SetVelocity({175, 0});
      Step();
      wallBody->SetVelocity({0, 0});
    }
    EXPECT_LT(shape->transform().position().x, -0.1f);
    wall->Destroy();
    body->Destroy();
    Step();
  }
}

// A heavy dynamic hero in a crowd holds the crowd back like a kinematic one would.
TEST_F(SeparationTest, AMuchHeavierBodyAnchorsTheCrowd) {
  GameObject* hero = Ball("hero", {0, 0}, 0.5f, BodyType::Dynamic);
  hero->GetComponent<Rigidbody2D>()->SetMass(1000);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 12; ++i) {
    Vec2 at = Vec2{0.85f, 0}.Rotated(30.0f * i);
    crowd.push_back(Ball("m", at, 0.3f, BodyType::Dynamic));
  }
  for (int step = 0; step < 50; ++step) {
    for (GameObject* go : crowd) {
      auto* rb = go->GetComponent<Rigidbody2D>();
      rb->SetVelocity(-rb->position().Normalized() * 2.0f);
    }
    Step();
  }
  EXPECT_LT(hero->transform().position().xy().Magnitude(), 0.05f);
  for (GameObject* go : crowd) {
    float gap = Vec2::Distance(go->transform().position().xy(), hero->transform().position().xy());
    EXPECT_GT(gap, 0.8f - 0.02f);
  }
}

TEST_F(SeparationTest, IntegratesVelocityDampingAndMovePosition) {
  GameObject* drifter = Ball("drifter", {0, 0}, 0.1f, BodyType::Dynamic);
  auto* rb = drifter->GetComponent<Rigidbody2D>();
  rb->SetLinearDamping(2);
  rb->SetVelocity({1, 0});
  Step();
  // v *= 1 / (1 + 2 * 0.02), then x += v * 0.02.
  EXPECT_NEAR(rb->velocity().x, 1.0f / 1.04f, 1e-5f);
  EXPECT_NEAR(drifter->transform().position().x, 0.02f / 1.04f, 1e-6f);

  GameObject* mover = Ball("mover", {5, 0}, 0.1f, BodyType::Kinematic);
  auto* kinematic = mover->GetComponent<Rigidbody2D>();
  kinematic->MovePosition({6, 1});
  EXPECT_EQ(mover->transform().position().xy(), Vec2(5, 0));  // in the next step
  Step();
  EXPECT_EQ(mover->transform().position().xy(), Vec2(6, 1));
  EXPECT_EQ(kinematic->velocity(), Vec2(0, 0));  // moving by position leaves the velocity alone
  kinematic->SetAngularVelocity(90);
  Step(10);
  EXPECT_NEAR(mover->transform().rotation(), 18.0f, 1e-3f);
  kinematic->SetRotation(45);
  EXPECT_EQ(mover->transform().rotation(), 45.0f);
  EXPECT_EQ(kinematic->rotation(), 45.0f);

  // A body that is not simulated neither moves nor meets anything.
  rb->SetSimulated(false);
  Vec2 before = drifter->transform().position().xy();
  Step(3);
  EXPECT_EQ(drifter->transform().position().xy(), before);
  std::array<Collider2D*, 1> out{};
  EXPECT_EQ(physics->OverlapPoint(before, engine::kAllLayers, out), 0);
}

// Writing a body's transform teleports it; physics takes the new place at the next step.
TEST_F(SeparationTest, TransformWritesTeleportBodies) {
  GameObject* ball = Ball("ball", {0, 0}, 0.5f, BodyType::Dynamic);
  Step();
  ball->transform().SetPosition({10, 3, 2});
  Step();
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->position(), Vec2(10, 3));
  EXPECT_EQ(ball->transform().position().z, 2.0f);
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace physics_test
