#pragma once

#include "engine/time/routine.h"
#include "game/battle/game_state.h"

namespace corvel::Core {

// A battle state whose screen does not exist yet: it says that it was entered and leaves again
// at the next frame, so the battle never stops in it. Returns to combat, or to the defeat when
// the hero has died meanwhile.
class ReturningState : public GameState {
  ENGINE_COMPONENT(ReturningState, GameState)
 public:
  void Enter() override;
  void Exit() override;

 protected:
  virtual void Return();

 private:
  engine::Routine ReturnNextFrame();
};

// Level-up: the powerup menu.
class PowerupMenuState : public ReturningState {
  ENGINE_COMPONENT(PowerupMenuState, ReturningState)
};

// A chest was picked up.
class ChestState : public ReturningState {
  ENGINE_COMPONENT(ChestState, ReturningState)
};

// A devil deal was picked up.
class DevilDealState : public ReturningState {
  ENGINE_COMPONENT(DevilDealState, ReturningState)
};

// The halo was picked up.
class VelkaHaloState : public ReturningState {
  ENGINE_COMPONENT(VelkaHaloState, ReturningState)
};

// The pause menu's list of the powerups taken; back to the pause menu.
class SynergyUIState : public ReturningState {
  ENGINE_COMPONENT(SynergyUIState, ReturningState)

 protected:
  void Return() override;
};

}  // namespace corvel::Core
