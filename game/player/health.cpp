/*
 * Keeps hit points between 0 and the maximum and turns changes into events. HPChange filters a hit
 * through invincibility and damage modifiers, clamps the result, announces it, then hands over to
 * Hurt and Die. Both of these split on IsPlayer: the hero only raises events for others to act on,
 * while a monster plays its own feedback and leaves play here. AutoKill and SetMaxHP can also end
 * a life, without going through Die.
 */
#include "game/player/health.h"

#include <algorithm>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/tween/camera_shake.h"
#include "game/audio/play_sound_effect.h"
#include "game/combat/effects/flash_sprite.h"
#include "game/combat/projectiles/damage_popup_spawner.h"
#include "game/core/int_extensions.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/player/player_controller.h"

namespace corvel::Player {

namespace {
// The short shake of a monster with DeathShake.
constexpr float kDeathShakePosition = 0.08f;
constexpr float kDeathShakeRotation = 0.6f;
}  // namespace

void Health::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("maxHP", _maxHP);
  a.Field("onHealthChange", onHealthChange);
  a.Field("onMaxHealthChange", onMaxHealthChange);
  a.Field("onHurt", onHurt);
  a.Field("onHeal", onHeal);
  a.Field("onDeath", onDeath);
  a.Field("onDamagePrevented", onDamagePrevented);
  a.Field("DeathShake", DeathShake);
  a.Field("DeathSpawnObj", DeathSpawnObj);
}

// Refills on every switch-on, so a monster reused from the pool starts at full HP. The maximum is
// announced first, so a listener has the new range before the value.
void Health::OnEnable() {
  HP = _maxHP;
  onMaxHealthChange.Invoke(_maxHP);
  onHealthChange.Invoke(HP);
}

void Health::Awake() {
  // Being under the hero is not enough: the controller must name this very component as its
  // playerHealth.
  const PlayerController* hero = GetComponentInParent<PlayerController>(true);
  _isPlayer = hero && hero->playerHealth.Get() == this;
}

void Health::SetMaxHP(int value) {
  const int old = _maxHP;
  _maxHP = value;
  onMaxHealthChange.Invoke(value);
  // With HP 4 of 10, a new maximum of 15 gives HP 9, while a new maximum of 3 gives HP 3.
  if (value > old) {
    HP += value - old;
    onHealthChange.Invoke(HP);
    return;
  }
  HP = std::clamp(HP, 0, std::max(value, 0));
  onHealthChange.Invoke(HP);
  if (value <= 0) onDeath.Invoke();
}

void Health::HPChange(int change) {
  // The dead take neither damage nor healing, so Die cannot run twice for one life.
  if (HP <= 0) return;
  if (change < 0 && invincible()) {
    onDamagePrevented.Invoke();
    return;
  }
  // For a hit of -5, modifiers answering 8 make it -8; an answer of -2 makes it 0, which still
  // announces HP but neither hurts nor heals.
  if (change < 0 && !IsPlayer()) {
    // Damage boosts answer with modifiers; a boost never turns a hit into a heal.
    change = -std::max(0, IntExtensions::NotifyModifiers(-change, TweakDamageEvent, this));
  }
  // Only HP is clamped, not change: -8 on 3 HP leaves 0, yet Hurt still receives -8.
  HP = std::clamp(HP + change, 0, std::max(_maxHP, 0));
  onHealthChange.Invoke(HP);
  if (change < 0) {
    Hurt(change);
  } else if (change > 0) {
    onHeal.Invoke(change);
  }
  if (HP == 0) Die();
}

void Health::Hurt(int value) {
  if (IsPlayer()) {
    onHurt.Invoke(value);
    return;
  }
  if (auto* flash = GetComponent<FlashSprite>()) flash->Flash();
  if (auto* popups = GetComponent<DamagePopupSpawner>()) popups->OnDamageTaken(value);
  if (auto* sound = GetComponentInChildren<Audio::PlaySoundEffect>(true)) sound->Play();
}

void Health::Die() {
  if (IsPlayer()) {
    onDeath.Invoke();
    return;
  }
  // Observers are told and the position is read before the release, while the monster is still in
  // play where it died.
  PostNotification(this, DeathEvent);
  const engine::Vec3 where = transform().position();
  ReturnToPool();
  // The monster is switched off by now; its sound component still plays.
  if (auto* sound = GetComponentInChildren<Audio::PlaySoundEffect>(true)) sound->Play();
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
    for (const std::string& tag : DeathSpawnObj) pooler->GetPooledObject(tag, where);
  }
  if (engine::CameraShaker* shaker = engine::CameraShaker::Instance(); DeathShake && shaker) {
    shaker->ShortShake2D(kDeathShakePosition, kDeathShakeRotation);
  }
}

void Health::AutoKill(bool notify) {
  if (HP <= 0) return;
  // Set before the events go out, so a listener that deals damage or calls AutoKill again stops at
  // the HP check.
  HP = 0;
  onDeath.Invoke();
  if (notify) PostNotification(this, DeathEvent);
  // A monster killed this way drops nothing, but it must not stay in play at 0 HP.
  if (!IsPlayer()) ReturnToPool();
}

void Health::ReturnToPool() {
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
    pooler->Release(&transform());
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::Health)
