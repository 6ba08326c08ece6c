#pragma once

#include "game/player/player_state.h"

namespace corvel::Player {

// The hero at rest: full speed, facing where it walks. The machine starts here. A finger on the
// shoot joystick starts shooting (or a reload when the magazine is empty); an emptied magazine
// or the reload key (editor mode, magazine not full) starts a reload; disableAction hands over
// to DisabledState.
class IdleState : public PlayerState {
  ENGINE_COMPONENT(IdleState, PlayerState)
 public:
  void Enter() override;
  void Exit() override;

 protected:
  void OnDisableActionChanged(BoolToggle& toggle, bool value) override;
  void OnReloadStarted() override;
  void OnAmmoChanged(int amount) override;

 private:
  void OnFingerDown();
};

}  // namespace corvel::Player
