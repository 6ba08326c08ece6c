#pragma once

#include "game/player/player_state.h"

namespace corvel::Player {

// The hero at rest: full speed, facing where it walks. The machine starts here, and comes back
// here whenever nothing else holds the hero; it hands over to DisabledState while disableAction
// reads true. The gun's states build on it (a finger on the shoot joystick, reloads).
class IdleState : public PlayerState {
  ENGINE_COMPONENT(IdleState, PlayerState)
 public:
  void Enter() override;
  void Exit() override;

 protected:
  void OnDisableActionChanged(BoolToggle& toggle, bool value) override;
};

}  // namespace corvel::Player
