#pragma once

#include <string_view>

#include "engine/time/routine.h"
#include "game/battle/game_state.h"

namespace corvel::Core {

// Leaving the battle from the result screen: the screen goes, and after a moment the game is
// unpaused, the notification bus and the pools are cleared and the next scene loads.
class LeaveBattleState : public GameState {
  ENGINE_COMPONENT(LeaveBattleState, GameState)
 public:
  static constexpr float kLeaveDelay = 1.5f;  // real seconds
  static constexpr std::string_view kBattleScene = "Battle";
  static constexpr std::string_view kTitleScene = "TitleScreen";

  void Enter() override;
  void Exit() override;

 protected:
  virtual void LoadNextScene();

 private:
  engine::Routine Leave();
};

// Retry: the battle scene again.
class TransitionToRetryState : public LeaveBattleState {
  ENGINE_COMPONENT(TransitionToRetryState, LeaveBattleState)
};

// Quit: the title scene; while the game has none, quitting leaves the application.
class TransitionToTitleState : public LeaveBattleState {
  ENGINE_COMPONENT(TransitionToTitleState, LeaveBattleState)

 protected:
  void LoadNextScene() override;
};

}  // namespace corvel::Core
