#pragma once

#include "engine/time/routine.h"
#include "game/battle/game_state.h"

namespace corvel::Core {

// The end of a run: the fight goes on for a moment, then the game stops and the result is shown
// with the way out (retry, or quit).
class RunEndState : public GameState {
  ENGINE_COMPONENT(RunEndState, GameState)
 public:
  static constexpr float kResultDelay = 1.5f;  // scaled seconds before the result shows
  static constexpr float kMusicFadeOut = 0.5f;

  void Enter() override;
  void Exit() override;

  void OnRetry();
  void OnQuit();

 protected:
  void AddListeners() override;
  void RemoveListeners() override;
  virtual bool survived() const { return false; }

 private:
  engine::Routine ShowResult();
};

// The time limit was reached.
class PlayerSurvivedState : public RunEndState {
  ENGINE_COMPONENT(PlayerSurvivedState, RunEndState)

 protected:
  bool survived() const override { return true; }
};

// The hero died (or gave up). The camera rig stops.
class PlayerDeadState : public RunEndState {
  ENGINE_COMPONENT(PlayerDeadState, RunEndState)
 public:
  void Enter() override;
};

}  // namespace corvel::Core
