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
  // Once the last flip is undone: a reload when the magazine is empty, else shooting when a
  // finger is on the shoot joystick, else rest.
  void OnDisableActionChanged(BoolToggle& toggle, bool value) override;
};

}  // namespace corvel::Player
