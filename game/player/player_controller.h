#pragma once

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "game/core/bool_toggle.h"
#include "game/core/state_machine.h"
#include "game/core/stats_holder.h"

namespace engine {
class Animator;
class InputAction;
class PlayerInput;
class Slider;
class SpriteRenderer;
}  // namespace engine

namespace corvel {
class CharacterData;
class Joystick;
class SoundEffectSO;
}  // namespace corvel

namespace corvel::Player {

class Ammo;
class Gun;
class Health;

// The hero: its state machine (resting, disabled, and the gun's states), its movement from the
// move joystick, its running and walking animation and which way it faces. It owns the hero's
// stats and the three counted switches that stop movement, actions and the animation choice.
class PlayerController : public StateMachine {
  ENGINE_COMPONENT(PlayerController, StateMachine)
 public:
  // The live hero; set when created (and when switched on again), cleared when disabled.
  static inline PlayerController* Instance = nullptr;

  engine::Ref<engine::PlayerInput> playerInput;
  engine::Ref<engine::SpriteRenderer> playerSprite;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<Health> playerHealth;
  StatsHolder stats;
  engine::Ref<Gun> gun;
  engine::Ref<Ammo> ammo;
  // Shown (its parent object) while reloading, filled with the reload's progress.
  engine::Ref<engine::Slider> reloadBar;

  engine::AssetRef<CharacterData> loadedCharacter;
  engine::Ref<Joystick> MoveJoystick;
  engine::Ref<Joystick> ShootJoystick;

  engine::AssetRef<SoundEffectSO> reloadStartSFX;
  engine::AssetRef<SoundEffectSO> reloadEndSFX;
  engine::AssetRef<SoundEffectSO> footstepSFX;
  float footstepSFXCooldown = 0.3f;
  float timerFootStepSFX = 0;

  // 1 unless the shooting state slows the hero down.
  float moveSpeedMultiplier = 1;
  // Unit direction of movement, or zero.
  engine::Vec3 moveVec;
  // While shooting the sprite faces the aim instead of the movement.
  bool faceMouse = false;

  BoolToggle disableMove{false};
  BoolToggle disableAction{false};
  BoolToggle disableAnimation{false};

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // From the move joystick (and in editor mode the "Move" action): any deflection is full speed.
  void OnMove(engine::Vec2 dir);
  // The hero's base speed, before the MoveSpeed stat.
  float movementSpeed() const;
  // The chosen hero's data, or the defaults of a hero without one.
  const CharacterData& character() const;

 private:
  void Move();
  void Animate();
  void SetAnimation(const char* set, const char* resetA, const char* resetB);

  engine::InputAction* _moveAction = nullptr;
  bool _stateLeftOnDisable = false;
};

}  // namespace corvel::Player
