#pragma once

#include "engine/time/routine.h"
#include "game/player/player_state.h"

namespace corvel::Player {

// Refills the magazine over the gun's reload time, showing the reload bar, then shoots on if a
// finger is on the shoot joystick, else rests. With bullets left, a touch (or, here, a finger
// held on the shoot joystick) breaks the reload off toward shooting; from empty it runs to the
// end.
class ReloadState : public PlayerState {
  ENGINE_COMPONENT(ReloadState, PlayerState)
 public:
  void Enter() override;
  void Exit() override;

  bool reloading() const { return static_cast<bool>(reloadRoutine); }

 protected:
  // Whether a finger held on the shoot joystick breaks the reload off (not for manual reloads).
  virtual bool readsFire() const { return true; }
  void OnDisableActionChanged(BoolToggle& toggle, bool value) override;

 private:
  void OnTouchStarted();
  void StopRoutines();
  void ShowBar(bool shown);
  engine::Routine Reload();
  engine::Routine ReadFire();

  engine::RoutineHandle reloadRoutine;
  engine::RoutineHandle readFireRoutine;
};

}  // namespace corvel::Player
