/*
 * Checks how the AIController turns the positions of monsters into velocities, covering chasing,
 * flocking, specials, fleeing, freezing and facing. Tests build an AIWorld with the hero at the
 * origin, spawn monsters, let a step pass so that they register, and then read velocities, states
 * or transforms. Steering runs when the controller's frame number is even, so tests that need its
 * result call ToNextSteering instead of counting steps.
 */
#include "game/combat/ai/ai_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "game/combat/ai/ai_component.h"
#include "game/combat/ai/ai_special.h"
#include "game/combat/ai/move_component_2d.h"
#include "tests/game/combat/ai/ai_fixture.h"

namespace corvel::test {
namespace {

// A special that records its uses and may take the monster out of play, as a self-destructing
// one does.
class RecordingSpecial : public AISpecials::AISpecial {
 public:
  // The use is recorded before the object is switched off, so a special that removes its user
  // still counts. With removeUser set, the monster leaves while the controller is still looping
  // over its monsters.
  void Use(AIComponent& ai, engine::Transform& target) override {
    uses.push_back(engine::Time::time());
    lastTarget = &target;
    if (removeUser) ai.gameObject()->SetActive(false);
  }
  std::vector<float> uses;
  engine::Transform* lastTarget = nullptr;
  bool removeUser = false;
};

// A Husk with the given numbers and no drag, so every change of velocity is steering.
AIComponent* Husk(AIWorld& w, engine::Vec2 at, float maxSpeed = 100, float acceleration = 5) {
  AIComponent* ai = w.Spawn("Husk", at);
  ai->maxMoveSpeed = maxSpeed;
  ai->acceleration = acceleration;
  AIWorld::Mover(ai).SetDrag(0);
  return ai;
}

TEST(AIController, MonstersAreSteeredOnEverySecondStepWithDoubledAcceleration) {
  AIWorld w;
  AIComponent* ai = Husk(w, {8, 0}, 100, 5);
  w.Steps();  // registered
  ASSERT_TRUE(ai->IsInit());
  std::vector<float> speeds;
  for (int i = 0; i < 8; ++i) {
    w.Steps();
    speeds.push_back(AIWorld::Mover(ai).vector().x);
  }
  // One steering step adds 5 * 0.02 * 2 = 0.2, negative because the hero lies along -x. The
  // doubling makes up for the skipped steps: 0.2 every 0.04 s is still 5 per second.
  const float kick = -5 * AIWorld::kStep * 2;
  int steered = 0;
  float last = 0;
  for (float s : speeds) {
    // An exact comparison works because there is no drag: on a step without steering the velocity
    // must not change at all. Eight steps therefore hold four changes, whichever kind of step
    // comes first.
    if (s != last) {
      EXPECT_NEAR(s - last, kick, 1e-5f);
      ++steered;
    }
    last = s;
  }
  EXPECT_EQ(steered, 4);
  EXPECT_NEAR(AIWorld::Mover(ai).vector().y, 0, 1e-6f);
}

// The velocity is written just after a steering step, and `after` is what the following steering
// step must leave.
struct CapCase {
  engine::Vec2 velocity;  // the monster sits at (5, 0): the hero is along -x
  engine::Vec2 after;
};

class AIControllerCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(AIControllerCap, TheCapLimitsOnlyTheVelocityAlongTheWayToTheHero) {
  const CapCase c = GetParam();
  AIWorld w;
  AIComponent* ai = Husk(w, {5, 0}, 2, 10);
  w.ToNextSteering();
  // Overwrites whatever the first steering gave, so exactly one kick lies between this line and
  // the checks.
  AIWorld::Mover(ai).SetVector(c.velocity);
  w.ToNextSteering();
  // The monster drifts a little between steering steps, so the way to the hero turns slightly.
  EXPECT_NEAR(AIWorld::Mover(ai).vector().x, c.after.x, 1e-2f);
  EXPECT_NEAR(AIWorld::Mover(ai).vector().y, c.after.y, 1e-2f);
}

// With acceleration 10 a kick is 10 * 0.02 * 2 = 0.4. The cap of 2 decides whether a kick is given
// and does not clamp its result, so 1.9 toward the hero may end at 2.3. Only the part of the
// velocity pointing at the hero counts: moving sideways at 3 that part is 0, and the kick is
// given.
INSTANTIATE_TEST_SUITE_P(
    Cases, AIControllerCap,
    ::testing::Values(CapCase{{-3, 0}, {-3, 0}},        // faster than the cap: left alone
                      CapCase{{-1.9f, 0}, {-2.3f, 0}},  // just below it: one full kick
                      CapCase{{0, 3}, {-0.4f, 3}},      // sideways: the cap does not apply
                      CapCase{{4, 0}, {3.6f, 0}}));     // knocked away: steered back

TEST(AIController, TwoMonstersTooCloseFleeEachOtherThenResumeTheChase) {
  AIWorld w;
  // The two start 0.4 apart, below the fixture's flockDistance of 0.55. They share the same x, so
  // fleeing is purely vertical and any pull toward the hero would show up in x.
  AIComponent* upper = Husk(w, {6, 0.2f});
  AIComponent* lower = Husk(w, {6, -0.2f});
  w.Steps();
  EXPECT_EQ(w.controller->GetClosestAI(*upper), lower->gameObject());
  EXPECT_EQ(w.controller->GetClosestAI(*lower), upper->gameObject());
  w.ToNextSteering();
  // Straight away from the neighbour, not toward the hero.
  EXPECT_GT(AIWorld::Mover(upper).vector().y, 0);
  EXPECT_LT(AIWorld::Mover(lower).vector().y, 0);
  EXPECT_NEAR(AIWorld::Mover(upper).vector().x, 0, 1e-5f);
  // The loop is bounded so that a pair that never separates fails the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 100 && w.controller->GetClosestAI(*upper); ++i) w.Steps();
  ASSERT_EQ(w.controller->GetClosestAI(*upper), nullptr);
  const float apartX = AIWorld::Mover(upper).vector().x;
  w.ToNextSteering();
  EXPECT_LT(AIWorld::Mover(upper).vector().x, apartX);  // toward the hero again
}

TEST(AIController, OnlyMovingMonstersNearTheViewOnTheMonsterLayerFlock) {
  AIWorld w;
  struct Case {
    const char* name;
    engine::Vec2 at;
    bool flocks;
  };
  // In the view cases, x = 25 + 3 = 28 is too far out, while y = 14 + 1.5 = 15.5 still flocks.
  const Case cases[] = {
      {"Husk", {4, 4}, true},
      {"Reliquary", {-4, 4}, false},                     // cannot move
      {"Shade", {4, -4}, false},                         // drawn above the fog, on its own layer
      {"Husk", {AIWorld::kHalfWidth + 3.0f, 0}, false},  // beyond the view
      {"Husk", {0, AIWorld::kHalfHeight + 1.5f}, true},  // just inside the margin
  };
  std::vector<AIComponent*> monsters;
  for (const Case& c : cases) {
    monsters.push_back(w.Spawn(c.name, c.at));
    // At 0.3 the neighbour is well within flockDistance, so a monster without a closest AI was
    // ruled out by the controller's own conditions and not by distance.
    w.Spawn("Husk", c.at + engine::Vec2{0.3f, 0});  // a neighbour for each
  }
  w.Steps();
  for (size_t i = 0; i < monsters.size(); ++i) {
    EXPECT_EQ(w.controller->GetClosestAI(*monsters[i]) != nullptr, cases[i].flocks)
        << cases[i].name << " at " << cases[i].at.x << ", " << cases[i].at.y;
  }
  // Alone, nobody flocks.
  AIComponent* alone = w.Spawn("Husk", {-6, -6});
  w.Steps();
  EXPECT_EQ(w.controller->GetClosestAI(*alone), nullptr);
}

TEST(AIController, AMonsterThatCannotMoveStaysPutButCanBeKnockedBack) {
  AIWorld w;
  AIComponent* shrine = w.Spawn("Reliquary", {3, 0});
  // The rest of the test relies on the template having no speed of its own, so a change in the
  // content is caught here first.
  ASSERT_EQ(shrine->maxMoveSpeed, 0);
  w.Steps(20);
  EXPECT_EQ(AIWorld::Mover(shrine).vector(), (engine::Vec2{}));
  EXPECT_NEAR(AIWorld::Position(shrine).x, 3, 1e-5f);
  AIWorld::Mover(shrine).SetVector({4, 0});
  w.Steps(10);
  EXPECT_GT(AIWorld::Position(shrine).x, 3.2f);
  // Ten steps are 0.2 s of decay. The bound allows for only 0.18 s, which leaves a step of slack,
  // and being strict it also fails if the drag is zero.
  EXPECT_LT(AIWorld::Mover(shrine).vector().x,
            4 * std::exp(-AIWorld::Mover(shrine).drag() * 0.18f));
}

TEST(AIController, ASpecialInRangeStopsSteeringAndRepeatsEveryTwiceItsCooldown) {
  AIWorld w;
  RecordingSpecial special;
  AIComponent* user = Husk(w, {3, 0});
  user->specialSO = engine::AssetRef<AISpecials::AISpecial>(&special);
  // Ranges are compared as squares: the user stands 3 away, and 9 is within 16.
  user->specialRangeSqr = 16;
  user->specialCooldown = 0.5f;
  AIComponent* never = Husk(w, {-0.5f, 0});  // specialRangeSqr -1, right beside the hero
  // Both monsters share one special, so a use by this one would add to the same list and break the
  // count of three.
  never->specialSO = engine::AssetRef<AISpecials::AISpecial>(&special);
  never->specialCooldown = 0.5f;
  w.Steps();
  // The first use comes within the first steps and the others follow 1 s apart, so a fourth would
  // fall just after the 3 s.
  w.Steps(150);  // 3 s
  ASSERT_EQ(special.uses.size(), 3u);
  EXPECT_NEAR(special.uses[1] - special.uses[0], 1.0f, 1e-3f);
  EXPECT_NEAR(special.uses[2] - special.uses[1], 1.0f, 1e-3f);
  EXPECT_EQ(special.lastTarget, &w.hero->transform());
  EXPECT_EQ(AIWorld::Mover(user).vector(), (engine::Vec2{}));  // never steered
  // The second argument is the squared distance to the hero: 9 for the user at 3, and 0.25 for the
  // other at 0.5.
  EXPECT_EQ(AIController::StateOf(*user, 9), AIState::Special);
  EXPECT_EQ(AIController::StateOf(*never, 0.25f), AIState::Chasing);
  // Out of range a running cooldown still holds it in the special mode.
  user->specialTimer = 0.3f;
  EXPECT_EQ(AIController::StateOf(*user, 100), AIState::Special);
  // Leaving the special mode takes both conditions: out of range and no cooldown left.
  user->specialTimer = 0;
  EXPECT_EQ(AIController::StateOf(*user, 100), AIState::Chasing);
}

TEST(AIController, AMonsterLeavingDuringTheLoopIsNotRevisitedAndTheOthersAreSteeredOnce) {
  AIWorld w;
  RecordingSpecial special;
  special.removeUser = true;
  std::vector<AIComponent*> crowd;
  for (int i = 0; i < 5; ++i) crowd.push_back(Husk(w, {10, static_cast<float>(i * 2)}, 100, 5));
  AIComponent* bomber = Husk(w, {2, 0});
  bomber->specialSO = engine::AssetRef<AISpecials::AISpecial>(&special);
  bomber->specialRangeSqr = 16;
  // Spawned after the bomber, so that the list does not simply end with the monster that leaves.
  crowd.push_back(Husk(w, {-10, 0}, 100, 5));
  w.Steps();
  ASSERT_EQ(w.controller->aiComponents.size(), 7u);
  w.ToNextSteering();
  EXPECT_EQ(special.uses.size(), 1u);
  EXPECT_FALSE(bomber->IsInit());
  EXPECT_EQ(w.controller->aiComponents.size(), 6u);
  int steered = 0;
  for (AIComponent* ai : crowd) {
    const float speed = AIWorld::Mover(ai).vector().Magnitude();
    // A monster has either not been reached yet (0) or been kicked once (0.2). A speed of 0.4
    // would mean that the loop visited it twice.
    EXPECT_TRUE(speed == 0 || std::abs(speed - 5 * AIWorld::kStep * 2) < 1e-5f) << speed;
    steered += speed > 0;
  }
  EXPECT_GE(steered, 5);  // the one moved into the freed place may wait a step
  // By the second steering step even a monster that had to wait must have been steered.
  w.ToNextSteering();
  for (AIComponent* ai : crowd) EXPECT_GT(AIWorld::Mover(ai).vector().Magnitude(), 0);
}

TEST(AIController, AfterTheHerosDeathEveryMonsterRunsAway) {
  AIWorld w;
  const engine::Vec2 places[] = {{4, 0}, {-4, 1}, {0.5f, 5}, {-2, -3}};
  std::vector<AIComponent*> monsters;
  for (engine::Vec2 p : places) monsters.push_back(Husk(w, p));
  RecordingSpecial special;
  monsters[0]->specialSO = engine::AssetRef<AISpecials::AISpecial>(&special);
  // At a squared distance of 16 this monster is well within range, so an unused special shows that
  // running away takes precedence.
  monsters[0]->specialRangeSqr = 100;
  w.controller->playerRepel = true;
  w.Steps(10);
  EXPECT_TRUE(special.uses.empty());
  for (size_t i = 0; i < monsters.size(); ++i) {
    const engine::Vec2 v = AIWorld::Mover(monsters[i]).vector();
    // The hero is at the origin, so a monster's starting place is also its direction away.
    // Starting at rest and without drag, it keeps to that line, and a dot product of 1 means the
    // directions agree.
    const engine::Vec2 away = places[i].Normalized();
    EXPECT_NEAR(engine::Vec2::Dot(v.Normalized(), away), 1, 1e-4f) << i;
  }
}

TEST(AIController, AFrozenMonsterCoastsUnderDragWithoutSteering) {
  AIWorld w;
  // Spawned directly and not through Husk(), which would set the drag to zero and leave no decay
  // to measure.
  AIComponent* ai = w.Spawn("Husk", {5, 0});
  w.Steps();
  ai->frozen = true;
  // The velocity is at right angles to the way to the hero, so any steering would appear in x
  // while y shows the drag alone.
  AIWorld::Mover(ai).SetVector({0, 2});
  w.Steps(10);
  const float decay = std::exp(-AIWorld::Mover(ai).drag() * 10 * AIWorld::kStep);
  EXPECT_NEAR(AIWorld::Mover(ai).vector().x, 0, 1e-6f);
  EXPECT_NEAR(AIWorld::Mover(ai).vector().y, 2 * decay, 1e-4f);
  ai->frozen = false;
  w.ToNextSteering();
  EXPECT_LT(AIWorld::Mover(ai).vector().x, 0);
}

TEST(AIController, MonstersMirrorTowardTheHeroAndKeepTheirSideRightAboveIt) {
  AIWorld w;
  AIComponent* ai = w.Spawn("Husk", {3, 0});
  w.Steps();
  w.ToNextSteering();
  EXPECT_EQ(ai->transform().localScale().x, -1);  // hero on the left
  // Clears the velocity first, so the monster does not drift from its new place, then waits for a
  // steering step, which updates the facing.
  const auto place = [&](engine::Vec2 at) {
    AIWorld::Mover(ai).SetVector({});
    ai->transform().SetPosition({at.x, at.y, 0});
    w.ToNextSteering();
  };
  place({-3, 0});
  EXPECT_EQ(ai->transform().localScale().x, 1);
  place({3, 0});
  EXPECT_EQ(ai->transform().localScale().x, -1);
  // With the same x as the hero there is no side to choose, so the -1 from the previous place must
  // remain.
  place({0, 4});
  EXPECT_EQ(ai->transform().localScale().x, -1);
  EXPECT_EQ(ai->transform().localScale().y, 1);
  EXPECT_EQ(ai->transform().localScale().z, 1);

  // One that turns instead points at the hero.
  ai->rotateTowardsPlayer = true;
  // From (2, 2) the hero lies in direction (-1, -1), which is an angle of -135 degrees.
  place({2, 2});
  EXPECT_NEAR(ai->transform().rotation(), -135, 1e-3f);
}

}  // namespace
}  // namespace corvel::test
