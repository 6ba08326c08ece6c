/*
 * Checks the arithmetic of millisecond timers that read a shared static clock. Most tests set
 * CDData::time by hand and read the timers at chosen moments, so no real time passes. The last one
 * lets a pooler advance the clock through world frames, to compare timers on game time with those
 * on real time.
 */
#include "game/core/cd_data.h"

#include <gtest/gtest.h>

#include "engine/data/content.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/core/object_pooler.h"

namespace corvel {
namespace {

class CDDataTest : public ::testing::Test {
 protected:
  // The static clock outlives each test, so without this a timer would start at whatever time the
  // previous test left.
  void SetUp() override { CDData::time = 0; }
};

TEST_F(CDDataTest, DelayThenRunThenComplete) {
  CDData::time = 1000;
  CDData cd;
  // The length is 500 after a delay of 200, counted from 1000. At 1100 the timer is 100 short of
  // its start, so progress is -100 / 500 = -0.2; at 1450 it is 250 / 500 = 0.5.
  cd.Set(500, 200);
  struct Reading {
    int clock;
    bool running;
    float progress;
    bool complete;
  };
  for (const Reading& r : {Reading{1100, false, -0.2f, false}, Reading{1200, true, 0, false},
                           Reading{1450, true, 0.5f, false}, Reading{1699, true, 0.998f, false},
                           Reading{1700, true, 1, true}, Reading{5000, true, 1, true}}) {
    CDData::time = r.clock;
    EXPECT_EQ(cd.IsRuning(), r.running) << r.clock;
    EXPECT_FLOAT_EQ(cd.progress(), r.progress) << r.clock;
    EXPECT_EQ(cd.IsComplete(), r.complete) << r.clock;
  }
  CDData::time = 1300;
  EXPECT_EQ(cd.remindTime(), 400);
  EXPECT_EQ(cd.ToString(), "(200,500,100,False)");
  cd.Clear();
  EXPECT_TRUE(cd.IsComplete());
  EXPECT_EQ(cd.ToString(), "(200,500,500,True)");
}

TEST_F(CDDataTest, NegativeLengthNeverCompletesButStillStartsRunning) {
  CDData cd = CDData::Min;
  CDData::time = 1000000;
  EXPECT_FALSE(cd.IsComplete());
  CDData delayed(-1, 300);
  delayed.Set(-1, 300);
  CDData::time += 299;
  EXPECT_FALSE(delayed.IsRuning());
  CDData::time += 1;
  EXPECT_TRUE(delayed.IsRuning());
  EXPECT_FALSE(delayed.IsComplete());
}

TEST_F(CDDataTest, RepeatingTimerStartsEachPeriodWhereTheLastEnded) {
  CDData cd;
  cd.Set(100);
  CDData::time = 130;  // read late
  ASSERT_TRUE(cd.IsComplete());
  // Moves the start on by one length, not to the clock, so the 30 read late already count towards
  // the next period.
  cd.AddRunLength();
  EXPECT_EQ(cd.curLength(), 30);
  cd.Reset(-10);
  EXPECT_EQ(cd.curLength(), 10);
}

TEST_F(CDDataTest, SecondsRoundToTheNearestMillisecondHalvesToEven) {
  CDData cd;
  cd.SetF(0.0125f, 0.0015f);
  EXPECT_EQ(cd.length(), 12);  // 12.5 -> 12
  EXPECT_EQ(cd.start(), 2);    // 1.5 -> 2
  cd.SetLenOnly(0.25f);
  EXPECT_EQ(cd.length(), 250);
}

TEST_F(CDDataTest, CopiesAndClones) {
  CDData::time = 40;
  CDData cd;
  cd.Set(100, 5);
  CDData copy;
  copy.SetCDData(cd);
  EXPECT_TRUE(copy.Equals(cd));
  CDData clone = cd.Clone();
  // The clone keeps length and delay but not the creation time of 40, which is what makes it
  // unequal.
  EXPECT_FALSE(clone.Equals(cd));
  EXPECT_EQ(clone.creat(), 0);
  EXPECT_EQ(clone.length(), 100);
  EXPECT_EQ(clone.start(), 5);
}

TEST_F(CDDataTest, ScaledTimerRunsAtItsScaleFromItsStart) {
  CDDataScale fast(2000);
  fast.Set(3000);
  CDData::time = 1000;
  EXPECT_EQ(fast.gettime(), 2000);
  EXPECT_FLOAT_EQ(fast.progress(), 2000.0f / 3000);
  CDDataScale normal(1000);
  EXPECT_EQ(normal.gettime(), 1000);
  CDDataScale slow(500);
  slow.Set(1000);  // started at 1000
  CDData::time = 1001;
  EXPECT_EQ(slow.gettime(), 1001);  // 1001 - 0.5: the half goes to the even 0
  CDData::time = 1003;
  EXPECT_EQ(slow.gettime(), 1001);  // 1003 - 1.5: the half goes to the even -2
}

TEST_F(CDDataTest, SliderFollowsProgressAndStaysWithinItsEnds) {
  CDData cd;
  cd.Set(100, 50);
  CDSlider slider(cd, 10, 20);
  // At clock 0 the delay makes progress -0.5, which would give 5 without the lower limit. At 75 it
  // is 25 / 100, so 10 + 0.25 * 10 = 12.5.
  for (auto [clock, value] : {std::pair{0, 10.0f}, {75, 12.5f}, {150, 20.0f}, {999, 20.0f}}) {
    CDData::time = clock;
    EXPECT_FLOAT_EQ(slider.value(), value) << clock;
  }
}

TEST_F(CDDataTest, PausedGameStopsBattleTimersButNotRealTimeOnes) {
  engine::Content::Instance().Clear();
  engine::World world;
  world.CreateObject("Pooler")->AddComponent<ObjectPooler>();
  auto frame = [&] { world.RunFrame(0.1f, engine::Time::realtimeSinceStartup() + 0.1f); };
  frame();
  CDData battle;
  battle.Set(200);
  CDDataRender real;
  real.Set(200);
  // Game time stands still from here, but each frame still adds 0.1 s of real time, so three
  // frames carry the real timer to 300, past its 200.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(battle.curLength(), 0);
  EXPECT_FALSE(battle.IsComplete());
  EXPECT_TRUE(real.IsComplete());
  EXPECT_EQ(real.curLength(), 300);
}

}  // namespace
}  // namespace corvel
