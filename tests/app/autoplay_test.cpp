#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/autoplay_player.h"
#include "engine/time/random.h"
#include "game/battle/score_calculator.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_xp.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/test_environment.h"

namespace corvel::app {
namespace {

using Core::test::BattleWorld;

struct AutoplayBattle : BattleWorld {
  explicit AutoplayBattle(int runs) {
    corvel::testing::IsolatedDataFolder();
    engine::Random::Seed(5);
    player = world.AddSystem(std::make_unique<AutoplayPlayer>(world, *systems.input, runs));
  }
  AutoplayPlayer* player;
};

// Through the input alone it moves the hero, fires, and takes the powerups of its level-ups.
TEST(Autoplay, FightsAndTakesPowerupsThroughTheInputAlone) {
  AutoplayBattle battle(1);
  battle.StartCombat();
  const engine::Vec3 start = Player::PlayerController::Instance->transform().position();
  battle.Seconds(90);
  const engine::Vec3 end = Player::PlayerController::Instance->transform().position();
  EXPECT_GT(std::abs(end.x - start.x) + std::abs(end.y - start.y), 1.0f);
  const Core::ScoreCalculator* score = Core::ScoreCalculator::SharedInstance;
  ASSERT_NE(score, nullptr);
  EXPECT_GT(score->enemiesKilled(), 10);
  EXPECT_FALSE(score->appliedPowerups().empty());
  EXPECT_GE(score->playerXP->level, 2);
}

// A run ends with the hero's death; the player presses retry, the points are saved, and with its
// one run done it is told while the ended battle still stands, then asks the program to quit.
TEST(Autoplay, LeavesTheResultScreenAndCountsTheRun) {
  AutoplayBattle battle(1);
  std::string stateWhenLeft;
  battle.player->SetLastRunLeft([&] { stateWhenLeft = battle.state(); });
  battle.StartCombat();
  battle.Seconds(2);
  Player::PlayerController::Instance->playerHealth->HPChange(-1000);
  for (int guard = 0; guard < 60 * 30 && !battle.world.quitRequested(); ++guard) battle.Frames();
  EXPECT_TRUE(battle.world.quitRequested());
  EXPECT_EQ(battle.player->runsFinished(), 1);
  EXPECT_EQ(stateWhenLeft, "TransitionToRetryState");
}

}  // namespace
}  // namespace corvel::app
