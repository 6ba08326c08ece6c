/*
 * Turns input into the hero's movement, animation and facing. Input events only store a direction
 * in moveVec; Update reads it each frame, so the hero keeps going between events until another one
 * changes it. Awake publishes the hero and enters the first state, OnEnable attaches the input,
 * and OnDisable detaches it, exits the state and withdraws the hero. A flag set on disable makes
 * the next enable publish the hero and enter that state again.
 */
#include "game/player/player_controller.h"

#include "engine/data/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/pause_controller.h"
#include "game/core/object_pooler.h"
#include "game/player/ammo.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/health.h"
#include "game/player/idle_state.h"
#include "game/player/joystick.h"

namespace corvel::Player {

namespace {
// The speeds of a hero without authored data.
const CharacterData kDefaultCharacter;
}  // namespace

void PlayerController::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerInput", playerInput);
  a.Field("playerSprite", playerSprite);
  a.Field("playerAnimator", playerAnimator);
  a.Field("playerHealth", playerHealth);
  a.Field("gun", gun);
  a.Field("ammo", ammo);
  a.Field("reloadBar", reloadBar);
  a.Field("loadedCharacter", loadedCharacter);
  a.Field("MoveJoystick", MoveJoystick);
  a.Field("ShootJoystick", ShootJoystick);
  a.Field("reloadStartSFX", reloadStartSFX);
  a.Field("reloadEndSFX", reloadEndSFX);
  a.Field("footstepSFX", footstepSFX);
  a.Field("footstepSFXCooldown", footstepSFXCooldown);
}

void PlayerController::Awake() {
  Instance = this;
  ObjectPooler::SetHero(gameObject());
  // The hero reads its actions directly; the component's own callbacks stay off.
  if (engine::PlayerInput* input = playerInput.Get()) input->SetEnabled(false);
  ChangeState<IdleState>();
}

// On the first enable the flag is still false, so the state Awake entered is not entered a second
// time. Input is attached on each enable, matching the removal in OnDisable.
void PlayerController::OnEnable() {
  // Switched on again after a switch-off: the hero is live again, in the state it left.
  if (_stateLeftOnDisable) {
    Instance = this;
    ObjectPooler::SetHero(gameObject());
    _stateLeftOnDisable = false;
    if (State* current = CurrentState()) current->Enter();
  }
  if (Joystick* move = MoveJoystick.Get()) {
    move->OnValueChanged.AddListener(
        Event<engine::Vec2>::Listener::Of<&PlayerController::OnMove>(this));
  }
  // On the desktop the keyboard, arrows and gamepad stick steer as the move joystick does.
  engine::PlayerInput* input = playerInput.Get();
  if (engine::Input::editorMode() && input) {
    _moveAction = input->FindAction("PlayerMap", "Move");
    if (_moveAction) {
      auto steer = [this](const engine::InputCallbackContext& c) {
        OnMove(c.ReadValue<engine::Vec2>());
      };
      _moveAction->performed().Connect(this, steer);
      // The release is connected too, because moveVec keeps its last value until OnMove runs
      // again; without it the hero would walk on after the key is let go.
      _moveAction->canceled().Connect(this, steer);
    }
  }
}

void PlayerController::OnDisable() {
  if (Joystick* move = MoveJoystick.Get()) {
    move->OnValueChanged.RemoveListener(
        Event<engine::Vec2>::Listener::Of<&PlayerController::OnMove>(this));
  }
  if (_moveAction) {
    _moveAction->performed().Disconnect(this);
    _moveAction->canceled().Disconnect(this);
    // Forgotten after disconnecting, so a later disable with no action found in between has
    // nothing to disconnect.
    _moveAction = nullptr;
  }
  // The state is exited but stays the current one, which is what lets OnEnable call Enter on it
  // again.
  if (State* current = CurrentState()) current->Exit();
  _stateLeftOnDisable = true;
  // Withdraws the hero only if it is still the published one, so disabling an old hero does not
  // wipe out another that has since taken its place.
  if (Instance == this) {
    Instance = nullptr;
    ObjectPooler::SetHero(nullptr);
  }
}

void PlayerController::OnMove(engine::Vec2 dir) {
  engine::Vec2 unit = dir.Normalized();
  moveVec = {unit.x, unit.y, 0};
}

float PlayerController::movementSpeed() const { return character().MoveSpeed; }

const CharacterData& PlayerController::character() const {
  return loadedCharacter ? *loadedCharacter.Get() : kDefaultCharacter;
}

void PlayerController::Update() {
  // A paused game or a dead hero skips both movement and animation, leaving the last animation
  // trigger and facing as they were.
  if (Core::PauseController::isPaused) return;
  if (Health* health = playerHealth.Get(); health && health->isDead()) return;
  if (!disableMove.value()) Move();
  if (!disableAnimation.value()) Animate();
}

void PlayerController::Move() {
  float speed = stats[StatType::MoveSpeed].Modify(movementSpeed());
  engine::Transform& t = transform();
  // Scaled by the frame time, so speed does not depend on frame rate: a modified speed of 5 with a
  // multiplier of 0.5 over a 0.02 second frame moves the hero 0.05 units.
  t.SetPosition(t.position() + moveVec * (moveSpeedMultiplier * speed * engine::Time::deltaTime()));
}

void PlayerController::SetAnimation(const char* set, const char* resetA, const char* resetB) {
  engine::Animator* animator = playerAnimator.Get();
  if (!animator) return;
  // The other two triggers are cleared first, so that a request still pending from an earlier
  // frame cannot compete with the new one.
  animator->ResetTrigger(resetA);
  animator->ResetTrigger(resetB);
  animator->SetTrigger(set);
}

void PlayerController::Animate() {
  // A hero whose movement is switched off counts as still even if moveVec is not zero; otherwise
  // it would run on the spot.
  const bool still = (moveVec.x == 0 && moveVec.y == 0) || disableMove.value();
  if (still) {
    SetAnimation("Idle", "Run", "Walk");
  } else if (moveSpeedMultiplier >= 1) {
    SetAnimation("Run", "Idle", "Walk");
    timerFootStepSFX += engine::Time::deltaTime();
    if (timerFootStepSFX > footstepSFXCooldown) {
      // Subtracting the cooldown instead of zeroing the timer carries the excess over: at 0.31
      // with a cooldown of 0.3, the next step starts from 0.01. The timer advances only while
      // running, so walking makes no footsteps.
      timerFootStepSFX -= footstepSFXCooldown;
      if (SoundEffectSO* step = footstepSFX.Get()) step->Play();
    }
  } else {
    SetAnimation("Walk", "Idle", "Run");
  }

  engine::SpriteRenderer* sprite = playerSprite.Get();
  if (!sprite) {
    engine::Log::Error("No sprite renderer on player");
    return;
  }
  float x = moveVec.x;
  if (faceMouse) {
    Joystick* shoot = ShootJoystick.Get();
    // Without a shoot joystick x is 0, which matches neither test below, so the sprite keeps the
    // side it last faced. The same happens when moving straight up or down.
    x = shoot ? shoot->Dir().x : 0;
  }
  if (x < 0) sprite->flipX = true;
  if (x > 0) sprite->flipX = false;
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::PlayerController)
