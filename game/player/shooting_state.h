#pragma once

#include "engine/time/routine.h"
#include "game/player/player_state.h"

namespace corvel::Player {

// The gun fires while the hero is here, the hero slowed to its shooting pace and facing the aim.
// Lifting the finger or emptying the magazine leaves only once the gun's cooldown has run out,
// so the last volley's cooldown always passes first; a finger put down again meanwhile (with
// bullets left) keeps the hero shooting.
class ShootingState : public PlayerState {
  ENGINE_COMPONENT(ShootingState, PlayerState)
 public:
  void Enter() override;
  void Exit() override;

  // A change is waiting for the gun to be ready.
  bool changePending() const { return _waiting; }

 protected:
  void OnDisableActionChanged(BoolToggle& toggle, bool value) override;
  void OnReloadStarted() override;
  void OnAmmoChanged(int amount) override;

 private:
  enum class Next { Idle, Reload };

  void OnFingerLifted();
  void OnRefire();
  void ListenWhileShooting();
  void StopListeningWhileShooting();
  void StartChange(Next next);
  void StopPendingChange();
  engine::Routine WaitThenChange(Next next);

  engine::RoutineHandle _changeStateRoutine;
  // True from the start of a wait-then-change until it changes the state or is stopped; the
  // routine may finish inside StartRoutine, before its handle could be kept.
  bool _waiting = false;
};

}  // namespace corvel::Player
