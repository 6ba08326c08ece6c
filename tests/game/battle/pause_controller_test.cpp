/*
 * Checks the game-wide pause by stepping a headless world at 60 frames a second and asking whether
 * the game stands still. An open-ended pause, held by a menu, and a timed freeze-frame both go
 * through PauseController and end in the same pair of shared values, isPaused and the engine's
 * time scale, which have to agree. The tests overlap the two kinds in both orders, since the timed
 * one must not release a pause the menu still holds. The last test repeats this in the battle
 * scene with its opening and pause menu.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/battle/minipause.h"
#include "game/battle/pause_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::Core::test {
namespace {

// A bare world with a pause controller, stepped 60 frames a second.
struct PauseWorld {
  PauseWorld() {
    controller = world.CreateObject("PauseController")->AddComponent<PauseController>();
    minipause = controller->gameObject()->AddComponent<Minipause>();
  }
  void Seconds(double seconds) {
    // Adding a half rounds to the nearest frame: 0.4 s gives 24.5, cut to 24, and a product just
    // under a whole number does not lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  static bool Paused() {
    // Both signs of a pause are compared at each query, so a flag that changes without the time
    // scale fails here.
    EXPECT_EQ(PauseController::isPaused, engine::Time::timeScale() == 0);
    return PauseController::isPaused;
  }

  engine::World world{engine::WorldConfig{.headless = true}};
  PauseController* controller = nullptr;
  Minipause* minipause = nullptr;
  double now = 0;
};

TEST(PauseController, ACreatedControllerStartsUnpausedAndIsShared) {
  // The flag is static and outlives a world, so a stale true is planted to show that creating a
  // controller clears it.
  PauseController::isPaused = true;
  PauseWorld w;
  EXPECT_EQ(PauseController::SharedInstance, w.controller);
  EXPECT_FALSE(PauseController::isPaused);
  w.controller->Pause();
  EXPECT_TRUE(PauseWorld::Paused());
  w.controller->UnPause();
  EXPECT_FALSE(PauseWorld::Paused());
}

TEST(PauseController, ATimedPauseStopsScaledTimeForRealSeconds) {
  PauseWorld w;
  w.Seconds(0.5);
  double before = engine::Time::time();
  w.minipause->Pause(0.5f);
  EXPECT_TRUE(PauseWorld::Paused());
  // 24 of the 30 paused frames pass here; the 12 below bring the total to 36, past the end.
  w.Seconds(0.4);
  EXPECT_TRUE(PauseWorld::Paused());
  EXPECT_DOUBLE_EQ(engine::Time::time(), before);
  w.Seconds(0.2);
  EXPECT_FALSE(PauseWorld::Paused());
  EXPECT_FALSE(w.controller->timedPauseRunning());
  EXPECT_GT(engine::Time::time(), before);
}

TEST(PauseController, ASecondTimedPauseReplacesTheFirst) {
  PauseWorld w;
  w.controller->Pause(0.5f);
  w.Seconds(0.3);
  w.controller->Pause(0.5f);
  w.Seconds(0.4);  // 0.7 s after the first start: the first one would have ended
  EXPECT_TRUE(PauseWorld::Paused());
  w.Seconds(0.2);
  EXPECT_FALSE(PauseWorld::Paused());
}

// A freeze-frame that ends while a menu holds the pause leaves the game paused, whichever
// started first; the menu's UnPause resumes.
TEST(PauseController, ATimedPauseEndingBehindAMenuLeavesTheGamePaused) {
  for (bool menuFirst : {true, false}) {
    SCOPED_TRACE(menuFirst ? "menu, then freeze-frame" : "freeze-frame, then menu");
    PauseWorld w;
    if (menuFirst) {
      w.controller->Pause();
      w.controller->Pause(0.2f);
    } else {
      w.controller->Pause(0.2f);
      w.Seconds(0.1);
      w.controller->Pause();
    }
    // Long enough for the 0.2 s freeze-frame to run out in either order.
    w.Seconds(0.5);
    EXPECT_FALSE(w.controller->timedPauseRunning());
    EXPECT_TRUE(w.controller->menuHoldsPause());
    EXPECT_TRUE(PauseWorld::Paused());
    w.controller->UnPause();
    EXPECT_FALSE(PauseWorld::Paused());
  }
}

TEST(PauseController, UnPauseDuringATimedPauseResumesAtOnce) {
  PauseWorld w;
  w.controller->Pause(1.0f);
  w.Seconds(0.2);
  w.controller->UnPause();
  EXPECT_FALSE(PauseWorld::Paused());
  w.Seconds(1.0);  // the freeze-frame's end changes nothing
  EXPECT_FALSE(PauseWorld::Paused());
}

TEST(Minipause, WithoutAPauseControllerLogsAndDoesNothing) {
  engine::World world{engine::WorldConfig{.headless = true}};
  Minipause* minipause = world.CreateObject("Freeze")->AddComponent<Minipause>();
  engine::LogCapture capture;
  minipause->Pause(0.5f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no PauseController"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// In the battle: a freeze-frame during the pause menu leaves the menu paused, and one during
// the opening does not unpause the opening early.
TEST(BattlePause, AFreezeFrameKeepsTheOpeningAndThePauseMenuPaused) {
  BattleWorld battle;
  battle.Frames(1);
  ASSERT_EQ(battle.state(), "InitState");
  PauseController::SharedInstance->Pause(0.1f);
  // The freeze-frame is over after 0.1 s, so the zero time scale found afterwards is the opening's
  // own pause.
  battle.Seconds(0.3);
  EXPECT_EQ(battle.state(), "InitState");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  battle.StartCombat();
  EXPECT_EQ(engine::Time::timeScale(), 1);

  battle.Click("Canvas/HUD/PauseButton");
  ASSERT_EQ(battle.state(), "PauseState");
  double gameTime = engine::Time::time();
  PauseController::SharedInstance->Pause(0.2f);
  battle.Seconds(0.5);
  EXPECT_EQ(battle.state(), "PauseState");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_DOUBLE_EQ(engine::Time::time(), gameTime);
  battle.Click("Canvas/PauseMenu/ResumeButton");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace corvel::Core::test
