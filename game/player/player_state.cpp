/*
 * Gives the hero's states null-tolerant access to the controller's parts, and paired helpers to
 * start and stop listening to reload input, ammo changes and the action switch. Each accessor goes
 * through owner() and yields null when there is no controller or the part is unset. A derived
 * state calls the listening helpers it needs when entered and the matching stop helpers when left.
 */
#include "game/player/player_state.h"

#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "game/player/ammo.h"
#include "game/player/gun.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"

namespace corvel::Player {

PlayerController* PlayerState::owner() {
  // The result is kept, so the search is repeated only while nothing has been found or the
  // reference no longer holds.
  if (!_owner) _owner = GetComponentInParent<PlayerController>(true);
  return _owner.Get();
}

engine::PlayerInput* PlayerState::playerInput() {
  PlayerController* o = owner();
  return o ? o->playerInput.Get() : nullptr;
}

engine::SpriteRenderer* PlayerState::playerSprite() {
  PlayerController* o = owner();
  return o ? o->playerSprite.Get() : nullptr;
}

engine::Animator* PlayerState::playerAnimator() {
  PlayerController* o = owner();
  return o ? o->playerAnimator.Get() : nullptr;
}

StatsHolder* PlayerState::stats() {
  PlayerController* o = owner();
  return o ? &o->stats : nullptr;
}

Gun* PlayerState::gun() {
  PlayerController* o = owner();
  return o ? o->gun.Get() : nullptr;
}

Ammo* PlayerState::ammo() {
  PlayerController* o = owner();
  return o ? o->ammo.Get() : nullptr;
}

engine::Slider* PlayerState::reloadBar() {
  PlayerController* o = owner();
  return o ? o->reloadBar.Get() : nullptr;
}

Joystick* PlayerState::shootJoystick() {
  PlayerController* o = owner();
  return o ? o->ShootJoystick.Get() : nullptr;
}

bool PlayerState::magazineEmpty() {
  // Without an Ammo the magazine counts as not empty here and as full in magazineFull, so neither
  // test asks for a reload.
  Ammo* a = ammo();
  return a && a->outOfAmmo();
}

bool PlayerState::magazineFull() {
  Ammo* a = ammo();
  return !a || a->fullOnAmmo();
}

bool PlayerState::fingerOnShootJoystick() {
  Joystick* j = shootJoystick();
  return j && j->OnTouch();
}

void PlayerState::ListenToReload() {
  engine::PlayerInput* input = playerInput();
  if (!engine::Input::editorMode() || !input) return;
  // The action is remembered so that StopListeningToReload disconnects from the same one. Outside
  // editor mode it stays null and stopping does nothing.
  _reloadAction = input->FindAction("PlayerMap", "Reload");
  if (_reloadAction) {
    _reloadAction->started().Connect(
        this, [this](const engine::InputCallbackContext&) { OnReloadStarted(); });
  }
}

void PlayerState::StopListeningToReload() {
  if (_reloadAction) _reloadAction->started().Disconnect(this);
  _reloadAction = nullptr;
}

void PlayerState::ListenToAmmo() {
  if (Ammo* a = ammo()) {
    // Binding the virtual method through the base still reaches the derived state's override. The
    // removal must name the same method and object to match this listener.
    a->OnAmmoChanged.AddListener(IntEvent::Listener::Of<&PlayerState::OnAmmoChanged>(this));
  }
}

void PlayerState::StopListeningToAmmo() {
  if (Ammo* a = ammo()) {
    a->OnAmmoChanged.RemoveListener(IntEvent::Listener::Of<&PlayerState::OnAmmoChanged>(this));
  }
}

void PlayerState::OnAmmoChanged(int) {}

void PlayerState::ListenToDisableAction() {
  if (PlayerController* o = owner()) {
    o->disableAction.ToggleEvent.AddListener(
        Event<BoolToggle&, bool>::Listener::Of<&PlayerState::OnDisableActionChanged>(this));
  }
}

void PlayerState::StopListeningToDisableAction() {
  if (PlayerController* o = owner()) {
    o->disableAction.ToggleEvent.RemoveListener(
        Event<BoolToggle&, bool>::Listener::Of<&PlayerState::OnDisableActionChanged>(this));
  }
}

// Does nothing by default, so a state that never listens to the switch need not override it.
void PlayerState::OnDisableActionChanged(BoolToggle&, bool) {}

}  // namespace corvel::Player
