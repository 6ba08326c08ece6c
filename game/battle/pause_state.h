#pragma once

#include "game/battle/game_state.h"

namespace corvel::Core {

// The pause menu: resume, options, the powerups taken so far, and giving up.
class PauseState : public GameState {
  ENGINE_COMPONENT(PauseState, GameState)
 public:
  void Enter() override;
  void Exit() override;

  void OnResume();
  void OnOptions();
  void OnSynergies();
  void OnGiveUp();

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  // Back to the running fight: unpaused, the powerup list and the low-pass filter off.
  void ResumePlay();
};

// The options page inside the paused battle.
class OptionsState : public GameState {
  ENGINE_COMPONENT(OptionsState, GameState)
 public:
  void Enter() override;
  void Exit() override;

  void OnBack();

 protected:
  void AddListeners() override;
  void RemoveListeners() override;
};

}  // namespace corvel::Core
