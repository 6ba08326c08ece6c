#pragma once

#include "game/core/state.h"

namespace engine {
class Animator;
class InputAction;
class PlayerInput;
class Slider;
class SpriteRenderer;
}  // namespace engine

namespace corvel {
class BoolToggle;
class Joystick;
class StatsHolder;
}  // namespace corvel

namespace corvel::Player {

class Ammo;
class Gun;
class PlayerController;

// Base of the hero's states: reaches the hero's controller on its object or above.
class PlayerState : public State {
  ENGINE_COMPONENT(PlayerState, State)
 public:
  // The controller, found on the state's object or its parents the first time it is asked for.
  PlayerController* owner();

  engine::PlayerInput* playerInput();
  engine::SpriteRenderer* playerSprite();
  engine::Animator* playerAnimator();
  StatsHolder* stats();
  Gun* gun();
  Ammo* ammo();
  engine::Slider* reloadBar();
  Joystick* shootJoystick();

 protected:
  // Listens to the hero's disableAction switch with OnDisableActionChanged.
  void ListenToDisableAction();
  void StopListeningToDisableAction();
  virtual void OnDisableActionChanged(BoolToggle& toggle, bool value);
  // The "Reload" action, listened to only in editor mode, with OnReloadStarted.
  void ListenToReload();
  void StopListeningToReload();
  virtual void OnReloadStarted() {}
  // The magazine's changes, with OnAmmoChanged.
  void ListenToAmmo();
  void StopListeningToAmmo();
  virtual void OnAmmoChanged(int amount);

  bool magazineEmpty();
  bool magazineFull();
  bool fingerOnShootJoystick();

 private:
  engine::Ref<PlayerController> _owner;
  engine::InputAction* _reloadAction = nullptr;
};

}  // namespace corvel::Player
