/*
 * Runs the gun while the hero shoots and decides which state follows. A lifted finger or an empty
 * magazine goes through StartChange, which swaps the shooting listeners for a refire listener and
 * starts a routine that waits for the gun. OnRefire swaps them back, and otherwise the routine
 * changes the state. A manual reload or the disable action changes the state without waiting, and
 * Exit then cancels whatever is pending.
 */
#include "game/player/shooting_state.h"

#include "engine/data/type_registry.h"
#include "game/core/stat_values.h"
#include "game/player/character_data.h"
#include "game/player/disabled_state.h"
#include "game/player/gun.h"
#include "game/player/idle_state.h"
#include "game/player/joystick.h"
#include "game/player/manual_reload_state.h"
#include "game/player/player_controller.h"
#include "game/player/reload_state.h"

namespace corvel::Player {

void ShootingState::Enter() {
  PlayerController* o = owner();
  if (!o) return;
  ListenWhileShooting();
  // Kept apart from ListenWhileShooting so that the disable action still works during a pending
  // change.
  ListenToDisableAction();
  if (Gun* g = gun()) g->StartShooting();
  o->moveSpeedMultiplier =
      StatValues::ShootingMoveFactor(o->stats, o->character().ShootMoveSpeedMultiplier);
  o->faceMouse = true;
}

void ShootingState::Exit() {
  StopPendingChange();
  // StartChange may have removed these listeners already, so removal has to tolerate absent ones.
  StopListeningWhileShooting();
  StopListeningToDisableAction();
  if (Gun* g = gun()) g->StopShooting();
}

void ShootingState::ListenWhileShooting() {
  if (Joystick* j = shootJoystick()) {
    j->canceled.AddListener(Event<>::Listener::Of<&ShootingState::OnFingerLifted>(this));
  }
  ListenToReload();
  ListenToAmmo();
}

void ShootingState::StopListeningWhileShooting() {
  if (Joystick* j = shootJoystick()) {
    j->canceled.RemoveListener(Event<>::Listener::Of<&ShootingState::OnFingerLifted>(this));
  }
  StopListeningToReload();
  StopListeningToAmmo();
}

void ShootingState::OnAmmoChanged(int amount) {
  if (amount == 0) StartChange(Next::Reload);
}

// A full magazine leaves nothing to reload, so the hero goes idle instead.
void ShootingState::OnFingerLifted() { StartChange(magazineFull() ? Next::Idle : Next::Reload); }

void ShootingState::OnReloadStarted() { owner()->ChangeState<ManualReloadState>(); }

void ShootingState::OnDisableActionChanged(BoolToggle&, bool value) {
  if (value) owner()->ChangeState<DisabledState>();
}

void ShootingState::StartChange(Next next) {
  // The first request wins: its target stands until the wait ends or is stopped.
  if (_waiting) return;
  StopListeningWhileShooting();
  if (Joystick* j = shootJoystick()) {
    j->performed.AddListener(Event<>::Listener::Of<&ShootingState::OnRefire>(this));
  }
  // Must be set before the routine starts, because a routine that finishes inside StartRoutine
  // clears it again.
  _waiting = true;
  // Runs at once up to its first wait; with the gun ready it changes the state right here.
  engine::RoutineHandle handle = StartRoutine(WaitThenChange(next));
  if (_waiting) _changeStateRoutine = handle;
}

void ShootingState::StopPendingChange() {
  if (!_waiting) return;
  _waiting = false;
  StopRoutine(_changeStateRoutine);
  _changeStateRoutine = {};
  if (Joystick* j = shootJoystick()) {
    j->performed.RemoveListener(Event<>::Listener::Of<&ShootingState::OnRefire>(this));
  }
}

void ShootingState::OnRefire() {
  // With no bullets left the new press is ignored and the pending change goes on.
  if (magazineEmpty()) return;
  StopPendingChange();
  ListenWhileShooting();
}

engine::Routine ShootingState::WaitThenChange(Next next) {
  co_await engine::WaitUntil([this] {
    // The gun is looked up again on each check, and a missing gun ends the wait instead of
    // blocking it for good.
    const Gun* g = gun();
    return !g || g->shotReady();
  });
  // Exit will not remove this listener, since StopPendingChange returns early once _waiting is
  // false.
  if (Joystick* j = shootJoystick()) {
    j->performed.RemoveListener(Event<>::Listener::Of<&ShootingState::OnRefire>(this));
  }
  // Cleared first, so leaving the state does not stop this very routine.
  _waiting = false;
  _changeStateRoutine = {};
  if (next == Next::Idle) {
    owner()->ChangeState<IdleState>();
  } else {
    owner()->ChangeState<ReloadState>();
  }
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::ShootingState)
