/*
 * Waits for whatever ends the hero's rest. Enter subscribes to the shoot joystick, reload, ammo
 * and disableAction, and Exit drops the same four, so the handlers act only while this state is
 * current.
 */
#include "game/player/idle_state.h"

#include "engine/data/type_registry.h"
#include "game/player/disabled_state.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"
#include "game/player/reload_state.h"
#include "game/player/shooting_state.h"

namespace corvel::Player {

void IdleState::Enter() {
  PlayerController* o = owner();
  if (!o) return;
  if (Joystick* j = shootJoystick()) {
    j->performed.AddListener(Event<>::Listener::Of<&IdleState::OnFingerDown>(this));
  }
  ListenToReload();
  ListenToAmmo();
  ListenToDisableAction();
  // Exit does not restore these two, so a state that needs other values has to set them itself.
  o->moveSpeedMultiplier = 1;
  o->faceMouse = false;
}

void IdleState::Exit() {
  if (Joystick* j = shootJoystick()) {
    j->performed.RemoveListener(Event<>::Listener::Of<&IdleState::OnFingerDown>(this));
  }
  StopListeningToReload();
  StopListeningToAmmo();
  StopListeningToDisableAction();
}

// The joystick raises performed on every frame of a touch, so a finger already held down when this
// state begins also gets here.
void IdleState::OnFingerDown() {
  if (magazineEmpty()) {
    owner()->ChangeState<ReloadState>();
  } else {
    owner()->ChangeState<ShootingState>();
  }
}

void IdleState::OnReloadStarted() {
  if (!magazineFull()) owner()->ChangeState<ReloadState>();
}

void IdleState::OnAmmoChanged(int) {
  if (magazineEmpty()) owner()->ChangeState<ReloadState>();
}

void IdleState::OnDisableActionChanged(BoolToggle&, bool value) {
  if (value) owner()->ChangeState<DisabledState>();
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::IdleState)
