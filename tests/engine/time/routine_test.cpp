#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/diagnostics/allocation_counter.h"
#include "engine/object/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host, Component)
 public:
  std::vector<std::string> log;
  bool gate = false;

  Routine Scaled() {
    log.push_back("begin");
    co_await WaitForSeconds(0.5f);
    log.push_back("scaled");
  }
  Routine Real() {
    co_await WaitForSecondsRealtime(0.5f);
    log.push_back("real");
  }
  Routine Frames() {
    co_await NextFrame{};
    log.push_back("frame1");
    co_await NextFrame{};
    log.push_back("frame2");
  }
  Routine Gate() {
    co_await WaitUntil([this] { return gate; });
    log.push_back("gate");
  }
  Routine Child() {
    co_await NextFrame{};
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    log.push_back("end");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { host = world.CreateObject("host")->AddComponent<Host>(); }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
      realNow += dt;
      world.RunFrame(dt, realNow);
    }
  }
  World world;
  Host* host = nullptr;
  double realNow = 0;
};

TEST_F(RoutineTest, FirstPartRunsAtOnceAndWaitsFollowScaledTime) {
  host->StartRoutine(host->Scaled());
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
  Frames(4);
  EXPECT_EQ(host->log.size(), 1u);
  Frames(1);
  EXPECT_EQ(host->log.back(), "scaled");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  Time::SetTimeScale(0);
  host->StartRoutine(host->Scaled());
  host->StartRoutine(host->Real());
  Frames(10);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(host->log.back(), "scaled");
}

TEST_F(RoutineTest, FrameWaitsConditionsChildrenAndEndOfFrame) {
  host->StartRoutine(host->Frames());
  host->StartRoutine(host->Gate());
  host->StartRoutine(host->Parent());
  host->StartRoutine(host->EndOfFrame());
  EXPECT_TRUE(host->log.empty());
  Frames(1);
  EXPECT_EQ(host->log, (std::vector<std::string>{"frame1", "child", "parent", "end"}));
  host->gate = true;
  Frames(1);
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"frame1", "child", "parent", "end", "frame2", "gate"}));
}

TEST_F(RoutineTest, StoppingAndDeactivationEndRoutines) {
  RoutineHandle h = host->StartRoutine(host->Scaled());
  host->StartRoutine(host->Real());
  EXPECT_TRUE(world.routines().IsRunning(h));
  host->StopRoutine(h);
  EXPECT_FALSE(world.routines().IsRunning(h));
  host->gameObject()->SetActive(false);
  EXPECT_EQ(world.routines().runningCount(), 0);
  host->gameObject()->SetActive(true);
  Frames(10);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
}

// Hundreds of routines at once for the first time (a screen of gems flying in) take their frames
// a block at a time; once they have run, as many again allocate nothing.
TEST_F(RoutineTest, ACrowdOfNewRoutinesAllocatesBlocksNotFrames) {
  constexpr int kCrowd = 300;
  auto startCrowd = [&] {
    const AllocationScope scope;
    for (int i = 0; i < kCrowd; ++i) host->StartRoutine(host->Gate());
    return scope.Count();
  };
  const uint64_t first = startCrowd();
  host->gate = true;
  Frames(1);
  EXPECT_EQ(world.routines().runningCount(), 0);
  host->gate = false;
  // A few blocks and the scheduler's own lists growing; one frame each would be over kCrowd.
  EXPECT_LT(first, static_cast<uint64_t>(kCrowd / 4));
  EXPECT_EQ(startCrowd(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeRescheduledOrCancelled) {
  int fired = 0;
  host->Invoke("Deactivate", 0.25f, [&] { ++fired; });
  Frames(2);
  host->Invoke("Deactivate", 0.25f, [&] { ++fired; });  // a refresh replaces the pending call
  Frames(2);
  EXPECT_EQ(fired, 0);
  Frames(1);
  EXPECT_EQ(fired, 1);
  host->Invoke("Deactivate", 0.1f, [&] { ++fired; });
  EXPECT_TRUE(host->IsInvoking("Deactivate"));
  host->CancelInvoke("Deactivate");
  Frames(3);
  EXPECT_EQ(fired, 1);
}

// Calls kept by many owners, some cancelled, their entries reused: what is still pending runs once,
// earliest first and equal times in the order they were asked for.
TEST_F(RoutineTest, DelayedCallsFallDueByTimeThenAskingOrder) {
  DelayedCalls& calls = world.delayedCalls();
  std::vector<Host*> owners;
  for (int i = 0; i < 200; ++i) owners.push_back(world.CreateObject("o")->AddComponent<Host>());
  std::vector<std::string> ran;
  auto ask = [&](int owner, const std::string& name, double due, const std::string& label) {
    calls.Schedule(owners[owner], name, due, [&ran, label] { ran.push_back(label); });
  };
  // Many calls cancelled long before they fall due, so their entries are reused.
  for (int i = 0; i < 200; ++i) ask(i, "Fade", 5.0, "fade" + std::to_string(i));
  for (int i = 0; i < 200; ++i) {
    if (i % 50 != 7) calls.CancelAll(owners[i]);
  }
  ask(3, "Hit", 1.0, "hit3");
  ask(3, "Return", 1.0, "return3");
  ask(9, "Hit", 1.0, "hit9");
  ask(3, "Hit", 2.0, "hit3 again");  // replaces the pending call of that name and owner
  ask(4, "Hit", 0.5, "hit4");
  calls.Cancel(owners[9], "Return");  // no such call: nothing else goes
  calls.Cancel(owners[4], "Hit");
  EXPECT_TRUE(calls.IsPending(owners[3], "Hit"));
  EXPECT_FALSE(calls.IsPending(owners[4], "Hit"));
  // A call scheduled while calls run waits for the next time, even if already due.
  ask(5, "Chain", 1.0, "chain");
  calls.Schedule(owners[5], "Chain", 1.0,
                 [&] { calls.Schedule(owners[5], "Later", 0, [&] { ran.push_back("later"); }); });
  calls.RunDue(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"return3", "hit9"}));
  ran.clear();
  calls.RunDue(10.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"later", "hit3 again", "fade7", "fade57", "fade107",
                                           "fade157"}));
  ran.clear();
  calls.RunDue(20.0);
  EXPECT_TRUE(ran.empty());
}

class Stepper : public Component {
  ENGINE_COMPONENT(Stepper, Component)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST_F(RoutineTest, TimeScaleZeroStopsPhysicsSteps) {
  auto* s = host->gameObject()->AddComponent<Stepper>();
  Frames(5, 0.02f);
  EXPECT_EQ(s->steps, 5);
  Time::SetTimeScale(0);
  Frames(5, 0.02f);
  EXPECT_EQ(s->steps, 5);
  EXPECT_GT(Time::realtimeSinceStartup(), 0.19);
}

TEST(RandomTest, RangesKeepTheirBoundsAndSeedsReplay) {
  Random::Seed(42);
  bool sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(-45, 45);
    ASSERT_GE(v, -45);
    ASSERT_LT(v, 45);
    sawMin |= v == -45;
    float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    ASSERT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(Random::Range(7, 7), 7);
  Random::Seed(9);
  uint32_t a = Random::NextUInt();
  Random::Seed(9);
  EXPECT_EQ(Random::NextUInt(), a);
}

}  // namespace
