/*
 * Checks how MoveSystem2D moves its movers: drag, joining and leaving, several systems in one
 * scene, and facing. A mover is made and given its velocity, joins at the end of the next frame
 * and moves from the step after that, so the expected distances leave out the first step. Movers
 * with a body and movers moved by their transform must give the same results.
 */
#include "game/combat/ai/move_system_2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/combat/ai/move_component_2d.h"
#include "tests/game/combat/ai/ai_fixture.h"

namespace corvel::test {
namespace {

// A mover at the origin, with a dynamic body (a bullet-sized circle) or moved by its transform.
MoveComponent2D* MakeMover(AIWorld& w, bool withBody, engine::Vec2 at = {}) {
  engine::GameObject* go = w.world.CreateObject("Mover");
  go->transform().SetPosition({at.x, at.y, 0});
  auto* mover = go->AddComponent<MoveComponent2D>();
  if (withBody) {
    // Rb is set before any frame runs, so it is in place when the mover joins. Without a body it
    // stays unset, and the transform is moved instead.
    mover->Rb = go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
  }
  return mover;
}

struct DragCase {
  engine::Vec2 velocity;
  float drag;
  bool withBody;
};

class MoveSystemDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(MoveSystemDrag, SpeedDecaysExponentiallyAndTheObjectMovesByItsVelocity) {
  const DragCase c = GetParam();
  AIWorld w;
  MoveComponent2D* mover = MakeMover(w, c.withBody);
  mover->SetDrag(c.drag);
  mover->SetVector(c.velocity);
  w.Steps();  // registered at the end of this frame, after its step
  ASSERT_TRUE(mover->IsInit());
  engine::Vec2 expected;
  constexpr int kSteps = 25;
  for (int k = 1; k <= kSteps; ++k) {
    // Each step applies the drag first and then moves by the reduced velocity, so step k covers
    // velocity * exp(-drag * 0.02 * k) * 0.02. With velocity -4 and drag 2 the first step slows to
    // about -3.84 and moves by about -0.077.
    expected +=
        c.velocity * (std::exp(-c.drag * AIWorld::kStep * static_cast<float>(k)) * AIWorld::kStep);
  }
  w.Steps(kSteps);
  const float decay = std::exp(-c.drag * AIWorld::kStep * kSteps);
  EXPECT_NEAR(mover->vector().x, c.velocity.x * decay, 1e-4f);
  EXPECT_NEAR(mover->vector().y, c.velocity.y * decay, 1e-4f);
  EXPECT_NEAR(AIWorld::Position(mover).x, expected.x, 1e-4f);
  EXPECT_NEAR(AIWorld::Position(mover).y, expected.y, 1e-4f);
  // The velocity before the last step's decay.
  const float before = std::exp(-c.drag * AIWorld::kStep * (kSteps - 1));
  EXPECT_NEAR(mover->vectorLastFrame().x, c.velocity.x * before, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveSystemDrag,
                         ::testing::Values(DragCase{{3, 0}, 0, true}, DragCase{{0, -4}, 2, true},
                                           DragCase{{1, 1}, 5, false},
                                           DragCase{{-2, 0.5f}, 1, false}));

TEST(MoveSystem2D, AMoverJoinsAtTheEndOfTheFrameItWasEnabledInAndStopsWhenDisabled) {
  AIWorld w;
  // The count is compared with this baseline, so the test does not depend on how many movers are
  // already there.
  const int before = MoveSystem2D::Count();
  MoveComponent2D* mover = MakeMover(w, true);
  mover->SetVector({2, 0});  // written before it joins
  EXPECT_FALSE(mover->IsInit());
  w.Steps();
  EXPECT_TRUE(mover->IsInit());
  EXPECT_EQ(MoveSystem2D::Count(), before + 1);
  EXPECT_EQ(mover->vector(), (engine::Vec2{2, 0}));
  w.Steps(5);
  const engine::Vec2 moved = AIWorld::Position(mover);
  // Five steps of 0.02 s at speed 2 make 0.2; the frame in which it joined added nothing.
  EXPECT_NEAR(moved.x, 0.2f, 1e-4f);

  mover->gameObject()->SetActive(false);
  EXPECT_FALSE(mover->IsInit());
  EXPECT_EQ(MoveSystem2D::Count(), before);
  EXPECT_EQ(mover->vector(), (engine::Vec2{}));
  // Disabling clears the velocity of both the mover and its body, but the last velocity stays
  // readable here.
  EXPECT_EQ(mover->vectorLastFrame(), (engine::Vec2{2, 0}));
  EXPECT_EQ(mover->Rb.Get()->velocity(), (engine::Vec2{}));

  // Taken again: still at rest, and moving once it is given a velocity.
  mover->gameObject()->SetActive(true);
  // The first of these steps only lets it join again; the other two would move it if the old
  // velocity had survived.
  w.Steps(3);
  EXPECT_TRUE(mover->IsInit());
  EXPECT_NEAR(AIWorld::Position(mover).x, moved.x, 1e-5f);
  mover->SetVector({0, 1});
  w.Steps(5);
  EXPECT_NEAR(AIWorld::Position(mover).y, 0.1f, 1e-4f);
}

TEST(MoveSystem2D, AMoverThatLeavesDoesNotDisturbTheOthers) {
  AIWorld w;
  MoveComponent2D* movers[4];
  for (int i = 0; i < 4; ++i) {
    movers[i] = MakeMover(w, i % 2 == 0, {0, static_cast<float>(i)});
    // Each mover gets its own drag, speed and height, so data mixed up when places are refilled
    // would show in the checks.
    movers[i]->SetDrag(static_cast<float>(i));
    movers[i]->SetVector({static_cast<float>(i + 1), 0});
  }
  w.Steps();
  movers[0]->gameObject()->SetActive(false);  // the first place is taken by the last mover
  // Here only the component is disabled and not its object, which is the other way for a mover to
  // leave.
  movers[2]->SetEnabled(false);
  for (int i : {1, 3}) {
    const float decay = std::exp(-static_cast<float>(i) * AIWorld::kStep);
    // Start and velocity are read anew in each pass, because the step run for mover 1 also moves
    // mover 3.
    const engine::Vec2 start = AIWorld::Position(movers[i]);
    const engine::Vec2 v = movers[i]->vector();
    w.Steps();
    EXPECT_NEAR(movers[i]->vector().x, v.x * decay, 1e-5f) << i;
    EXPECT_NEAR(AIWorld::Position(movers[i]).x - start.x, v.x * decay * AIWorld::kStep, 1e-5f) << i;
    EXPECT_NEAR(AIWorld::Position(movers[i]).y, static_cast<float>(i), 1e-5f) << i;
  }
}

TEST(MoveSystem2D, ASecondMoveSystemInTheSceneMovesNothingTwice) {
  AIWorld w;
  w.world.CreateObject("Another")->AddComponent<MoveSystem2D>();
  MoveComponent2D* mover = MakeMover(w, true);
  mover->SetVector({1, 0});
  // One step to join and ten to move make 10 * 0.02 = 0.2; moving twice per step would give 0.4.
  w.Steps(11);  // joins after the first
  EXPECT_NEAR(AIWorld::Position(mover).x, 0.2f, 1e-4f);
}

// A mover heading left is turned by more than 90 degrees, which would put it on its head, so its y
// scale becomes -1. Straight up, at exactly 90 degrees, it stays 1.
struct FacingCase {
  engine::Vec2 velocity;
  float degrees;
  float scaleY;
};

class MoveSystemFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(MoveSystemFacing, ATurningMoverFacesItsVelocityAndIsNeverUpsideDown) {
  const FacingCase c = GetParam();
  AIWorld w;
  MoveComponent2D* mover = MakeMover(w, true);
  mover->SetRotateTowardsMove(true);
  mover->SetVector(c.velocity);
  // The mover joins in the first step and is turned in the second.
  w.Steps(2);
  EXPECT_NEAR(mover->transform().rotation(), c.degrees, 1e-3f);
  EXPECT_EQ(mover->transform().localScale().y, c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveSystemFacing,
                         ::testing::Values(FacingCase{{1, 0}, 0, 1}, FacingCase{{0, 2}, 90, 1},
                                           FacingCase{{-1, 0}, 180, -1},
                                           FacingCase{{-1, -1}, -135, -1},
                                           FacingCase{{1, -1}, -45, 1}));

}  // namespace
}  // namespace corvel::test
