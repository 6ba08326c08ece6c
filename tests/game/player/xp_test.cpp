/*
 * Checks how PlayerXP turns experience into levels. XPWorld listens to both events and records
 * what they send, so tests can compare the announcements in order as well as the final level and
 * the experience left over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/battle/gm_event.h"
#include "game/core/notification_center.h"
#include "game/player/player_xp.h"

namespace corvel::Player {
namespace {

struct XPWorld {
  XPWorld() {
    xp = world.CreateObject("Hero")->AddComponent<PlayerXP>();
    xp->OnLevelChanged.AddListener(IntEvent::Listener::Of<&XPWorld::OnLevel>(this));
    xp->OnXPToLevelChanged.AddListener(FloatEvent::Listener::Of<&XPWorld::OnThreshold>(this));
  }
  void OnLevel(int level) { levels.push_back(level); }
  void OnThreshold(float t) { thresholds.push_back(t); }

  engine::World world;
  PlayerXP* xp = nullptr;
  std::vector<int> levels;
  std::vector<float> thresholds;
};

TEST(PlayerXP, ThresholdsGrowInThreeBands) {
  struct Case {
    int level;
    float threshold;
  };
  // Steps of 10 up to level 19 (15 + 18 x 10 = 195), of 13 from 20 to 39 (267 + 19 x 13 = 514),
  // then of 16 (648 + 60 x 16 = 1608). The cases sit on both sides of the jumps at 20 and 40.
  const Case cases[] = {{1, 15},   {2, 25},   {19, 195}, {20, 267},
                        {39, 514}, {40, 648}, {41, 664}, {100, 1608}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PlayerXP::XPToLevel(c.level), c.threshold) << "level " << c.level;
  }
}

TEST(PlayerXP, OnlyExperiencePastTheThresholdLevelsUp) {
  XPWorld w;
  EXPECT_EQ(w.xp->level, 1);
  w.xp->GainXP(15);  // exactly the threshold
  EXPECT_EQ(w.xp->level, 1);
  EXPECT_FLOAT_EQ(w.xp->xp, 15);
  w.xp->GainXP(0.5f);
  EXPECT_EQ(w.xp->level, 2);
  EXPECT_FLOAT_EQ(w.xp->xp, 0.5f);
  EXPECT_EQ(w.levels, (std::vector<int>{2}));
  EXPECT_EQ(w.thresholds, (std::vector<float>{25}));
}

TEST(PlayerXP, OneLevelPerGainWithTheRestCarried) {
  XPWorld w;
  // 100 - 15 leaves 85, which is past 25 too, yet the second level waits for the next gain: 85.1 -
  // 25 = 60.1.
  w.xp->GainXP(100);
  EXPECT_EQ(w.xp->level, 2);
  EXPECT_FLOAT_EQ(w.xp->xp, 85);
  w.xp->GainXP(0.1f);
  EXPECT_EQ(w.xp->level, 3);
  EXPECT_NEAR(w.xp->xp, 60.1f, 1e-4f);
  EXPECT_EQ(w.levels, (std::vector<int>{2, 3}));
}

TEST(PlayerXP, TheMultiplierScalesEveryGain) {
  XPWorld w;
  w.xp->xpMultiplier.AddMultiplierBonus(0.5f);
  // 10 x (1 + 0.5) = 15, which meets the threshold without passing it.
  w.xp->GainXP(10);
  EXPECT_FLOAT_EQ(w.xp->xp, 15);
  w.xp->xpMultiplier.AddMultiplierReduction(0);
  w.xp->xpMultiplier.AddFlatBonus(1);
  w.xp->GainXP(1000);  // only the flat bonus is left: 16 passes 15
  EXPECT_EQ(w.xp->level, 2);
  EXPECT_FLOAT_EQ(w.xp->xp, 1);
}

TEST(PlayerXP, TheDebugLevelUpAlwaysRaisesTheLevel) {
  XPWorld w;
  w.xp->xpMultiplier.AddMultiplierReduction(0.5f);
  w.xp->GainXP(4);
  PostNotification(nullptr, Core::GMEvent::GM_LvUp);
  EXPECT_EQ(w.xp->level, 2);
  EXPECT_FLOAT_EQ(w.xp->xp, 3);  // 2 + 16 - 15
  // 3 + 16 is 19 and does not pass 25, so a fixed gain of 16 would fail here.
  PostNotification(nullptr, Core::GMEvent::GM_LvUp);
  EXPECT_EQ(w.xp->level, 3);
}

}  // namespace
}  // namespace corvel::Player
