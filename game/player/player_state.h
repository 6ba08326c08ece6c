#pragma once

#include "game/core/state.h"

namespace engine {
class Animator;
class PlayerInput;
class SpriteRenderer;
}  // namespace engine

namespace corvel {
class BoolToggle;
class StatsHolder;
}  // namespace corvel

namespace corvel::Player {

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

 protected:
  // Listens to the hero's disableAction switch with OnDisableActionChanged.
  void ListenToDisableAction();
  void StopListeningToDisableAction();
  virtual void OnDisableActionChanged(BoolToggle& toggle, bool value);

 private:
  engine::Ref<PlayerController> _owner;
};

}  // namespace corvel::Player
