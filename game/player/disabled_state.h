#pragma once

#include "game/player/player_state.h"

namespace corvel::Player {

// The hero can act on nothing (dead, knocked out by a passive): full speed, facing where it walks,
// until disableAction reads false again.
class DisabledState : public PlayerState {
  ENGINE_COMPONENT(DisabledState, PlayerState)
 public:
  void Enter() override;
  void Exit() override;

 protected:
  // Back to rest once the last flip is undone. The gun's states add the way back to reloading
  // (an empty magazine) and shooting (a finger on the shoot joystick).
  void OnDisableActionChanged(BoolToggle& toggle, bool value) override;
};

}  // namespace corvel::Player
