#include "game/player/player_state.h"

#include "engine/input/player_input.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_controller.h"

namespace corvel::Player {

PlayerController* PlayerState::owner() {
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

void PlayerState::OnDisableActionChanged(BoolToggle&, bool) {}

}  // namespace corvel::Player
