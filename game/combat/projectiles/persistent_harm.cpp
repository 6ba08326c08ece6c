/*
 * Keeps a list of the Health components inside an area and damages them on a timer. Enter and exit
 * contacts edit the list through Add and Remove, while Update counts time and runs Tick. The list
 * can shrink inside HPChange while Tick walks it, so Tick checks its index again around that call.
 */
#include "game/combat/projectiles/persistent_harm.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "engine/time/time.h"
#include "game/combat/projectiles/monster_layers.h"
#include "game/combat/projectiles/projectile.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"

namespace corvel {

namespace {
constexpr size_t kExpectedTargets = 64;
}

void PersistentHarm::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hitTag", hitTag);
  a.Field("damageAmount", damageAmount);
  a.Field("secondsPerTick", secondsPerTick);
  a.Field("triggerOnHit", triggerOnHit);
}

// Clearing a vector keeps its capacity, so the list needs to grow only beyond 64 entries.
void PersistentHarm::Awake() { _damageTargets.reserve(kExpectedTargets); }

// A pooled area starts and ends every use empty, so it never hurts last use's targets.
void PersistentHarm::OnEnable() { _damageTargets.clear(); }
void PersistentHarm::OnDisable() { _damageTargets.clear(); }

void PersistentHarm::OnCollisionEnter2D(const engine::Collision2D& c) { Add(c.gameObject); }
void PersistentHarm::OnCollisionExit2D(const engine::Collision2D& c) { Remove(c.gameObject); }
void PersistentHarm::OnTriggerEnter2D(const engine::Collision2D& c) { Add(c.gameObject); }
void PersistentHarm::OnTriggerExit2D(const engine::Collision2D& c) { Remove(c.gameObject); }

void PersistentHarm::Add(engine::GameObject* other) {
  if (!other || !OnMonsterLayer(*other)) return;
  if (Player::Health* health = other->GetComponent<Player::Health>()) {
    // There is no duplicate check: each enter adds one entry and each exit removes one, so a
    // monster with several contacts stays listed until the last of them ends.
    _damageTargets.emplace_back(health);
  }
}

void PersistentHarm::Remove(engine::GameObject* other) {
  if (!other || !OnMonsterLayer(*other)) return;
  Player::Health* health = other->GetComponent<Player::Health>();
  if (!health) return;
  for (size_t i = 0; i < _damageTargets.size(); ++i) {
    if (_damageTargets[i].Get() == health) {
      _damageTargets.erase(_damageTargets.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void PersistentHarm::Update() {
  _timer += engine::Time::deltaTime();
  if (_timer < secondsPerTick) return;
  // Subtracting keeps the overshoot: 0.52 s with a 0.5 s tick leaves 0.02 s toward the next one.
  _timer -= secondsPerTick;
  Tick();
}

void PersistentHarm::Tick() {
  // Last to first: a target that dies leaves the list while it is walked.
  for (size_t i = _damageTargets.size(); i-- > 0;) {
    // If the previous hit removed more than one entry, the index may now lie past the end.
    if (i >= _damageTargets.size()) continue;
    Player::Health* target = _damageTargets[i].Get();
    // Drops targets that are gone or switched off, so the list does not depend on an exit contact
    // for them.
    if (!target || !target->gameObject()->activeInHierarchy()) {
      _damageTargets.erase(_damageTargets.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    target->HPChange(-damageAmount);
    // The pointer is compared before it is used again: if the hit took the target off the list,
    // slot i is past the end or holds another entry, and no event is posted.
    if (triggerOnHit && i < _damageTargets.size() && _damageTargets[i].Get() == target) {
      PostNotification(this, Projectile::ImpactEvent, target->gameObject());
    }
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::PersistentHarm)
