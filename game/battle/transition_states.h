#pragma once

#include <string_view>

#include "engine/time/routine.h"
#include "game/battle/game_state.h"

namespace corvel::Core {

// Leaving the battle from the result screen: the screen goes, the run's score is added to the
// points and saved, and after a moment the game is unpaused, the notification bus and the pools
// are cleared and the next scene loads.
class LeaveBattleState : public GameState {
  ENGINE_COMPONENT(LeaveBattleState, GameState)
 public:
  static constexpr float kLeaveDelay = 1.5f;  // real seconds
  static constexpr std::string_view kBattleScene = "Battle";
  static constexpr std::string_view kTitleScene = "TitleScreen";

  void Enter() override;
  void Exit() override;

  // The run's points go to the total (once a run) and, when the progress is loaded, into the
  // save file.
  static void AwardAndSave();

 protected:
  // The scene to load once the battle is left.
  virtual std::string_view NextScene() const { return kBattleScene; }

 private:
  engine::Routine Leave();
};

// Retry: the battle scene again.
class TransitionToRetryState : public LeaveBattleState {
  ENGINE_COMPONENT(TransitionToRetryState, LeaveBattleState)
};

// Quit: the title scene.
class TransitionToTitleState : public LeaveBattleState {
  ENGINE_COMPONENT(TransitionToTitleState, LeaveBattleState)

 protected:
  std::string_view NextScene() const override;
};

}  // namespace corvel::Core
