#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/object/component.h"
#include "game/core/bindable_event.h"
#include "game/core/bool_toggle.h"

namespace corvel::Player {

// Hit points of the hero and of every monster. Every change goes through HPChange with a signed
// whole number. The hero's death raises onDeath; a monster's death posts DeathEvent, returns the
// monster to its pool and places its death spawns.
class Health : public engine::Component {
  ENGINE_COMPONENT(Health, engine::Component)
 public:
  static constexpr std::string_view DeathEvent = "Health.DeathEvent";
  // Posted with a monster's Health as sender before damage lands, so observers can scale it.
  static constexpr std::string_view TweakDamageEvent = "Health.TweakDamageEvent";

  // Many sources flip it (hit recovery, shields, runes, passives), each undoing its own flip.
  BoolToggle isInvincible{false};

  IntEvent onHealthChange;     // the new HP
  IntEvent onMaxHealthChange;  // the new maximum
  IntEvent onHurt;             // the negative change; the hero only
  IntEvent onHeal;             // the positive change
  engine::SceneEvent<> onDeath;
  engine::SceneEvent<> onDamagePrevented;

  bool DeathShake = false;                 // shake the camera when a monster dies
  std::vector<std::string> DeathSpawnObj;  // pool tags placed where a monster dies

  int HP = 0;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;

  int maxHP() const { return _maxHP; }
  // Raising the maximum heals by the same amount; lowering it clamps HP, and 0 or less kills.
  void SetMaxHP(int value);

  void HPChange(int change);
  // Kills without damage: HP 0 and onDeath; with notify, DeathEvent is posted too (a kill that
  // counts). A monster also goes back to its pool.
  void AutoKill(bool notify);

  bool isDead() const { return HP <= 0; }
  // This is the hero's Health: the playerHealth of the PlayerController on its object or above,
  // found once when it wakes. It holds while that controller is switched off (and its Instance
  // cleared), so a hit then still takes the hero's path.
  bool IsPlayer() const { return _isPlayer; }

  // Whether damage is blocked now: isInvincible, read against the debug toggle's default.
  bool invincible() const { return isInvincible.value() != _invincibleDefault; }
  // The debug invincibility toggle: isInvincible reads `value` while nothing flips it, and the
  // opposite while something does.
  void SetInvincibleDefault(bool value) { _invincibleDefault = value; }

 private:
  void Hurt(int value);
  void Die();
  void ReturnToPool();

  int _maxHP = 1;
  bool _invincibleDefault = false;
  bool _isPlayer = false;
};

}  // namespace corvel::Player
