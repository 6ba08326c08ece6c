/*
 * Enter subscribes to the disable toggle and Exit unsubscribes, so the change handler runs for the
 * active state and picks its successor.
 */
#include "game/player/disabled_state.h"

#include "engine/data/type_registry.h"
#include "game/player/idle_state.h"
#include "game/player/player_controller.h"
#include "game/player/reload_state.h"
#include "game/player/shooting_state.h"

namespace corvel::Player {

void DisabledState::Enter() {
  PlayerController* o = owner();
  if (!o) return;
  ListenToDisableAction();
  o->moveSpeedMultiplier = 1;
  o->faceMouse = false;
}

void DisabledState::Exit() { StopListeningToDisableAction(); }

void DisabledState::OnDisableActionChanged(BoolToggle&, bool value) {
  if (value) return;
  // The order matters: with an empty magazine and a finger on the stick the hero reloads first
  // instead of shooting.
  if (magazineEmpty()) {
    owner()->ChangeState<ReloadState>();
  } else if (fingerOnShootJoystick()) {
    owner()->ChangeState<ShootingState>();
  } else {
    owner()->ChangeState<IdleState>();
  }
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::DisabledState)
