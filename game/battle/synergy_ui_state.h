#pragma once

#include "game/battle/game_state.h"

namespace corvel::Core {

// The pause menu's page of the powerups taken so far; its back button returns to the pause menu.
class SynergyUIState : public GameState {
  ENGINE_COMPONENT(SynergyUIState, GameState)
 public:
  void Enter() override;
  void Exit() override;

  void OnBack();

 protected:
  void AddListeners() override;
  void RemoveListeners() override;
};

}  // namespace corvel::Core
