/*
 * Replaces the base bullet's contact handling with its own damage, and turns a switch-off in play
 * into an explosion. A contact uses up a bounce or a pierce, or else asks for the return to the
 * pool; the disable that follows reaches OnDisable, which calls Explode. Flags set by Start, scene
 * unloading and application quit decide whether a switch-off counts.
 */
#include "game/combat/projectiles/explosive_projectile.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collision.h"
#include "game/audio/sound_effect_so.h"
#include "game/combat/effects/camera_shakes.h"
#include "game/combat/projectiles/harmful.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/core/rounding.h"
#include "game/core/tag_layer_util.h"
#include "game/player/health.h"

namespace corvel {

void ExplosiveProjectile::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("explosionOPTag", explosionOPTag);
  a.Field("cameraShaker", cameraShaker);
  a.Field("soundFX", soundFX);
}

void ExplosiveProjectile::Start() {
  OP = ObjectPooler::SharedInstance;
  // Stays false until Start has run, so an object switched off before that spawns no explosion.
  _initialized = true;
  // The scene is about to be torn down: the mass switch-off that follows is no explosion.
  if (!_listening) {
    gameObject()->world().sceneUnloading().Connect(this, [this] { _isQuitting = true; });
    _listening = true;
  }
}

void ExplosiveProjectile::OnDestroy() {
  // The connected callback captures this, so the connection must end with the object.
  if (_listening) gameObject()->world().sceneUnloading().Disconnect(this);
  _listening = false;
}

void ExplosiveProjectile::OnApplicationQuit() { _isQuitting = true; }

void ExplosiveProjectile::OnDisable() {
  Super::OnDisable();
  if (_initialized && !_isQuitting) Explode();
}

void ExplosiveProjectile::SetDamage(float value) { _damage = FloorToInt(value); }

void ExplosiveProjectile::SetSize(float size) {
  Super::SetSize(size);
  _explosionSize = {size, size, 1};
}

void ExplosiveProjectile::OnContact(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  const std::string& tag = other->tag();
  // Filters by tag where the base class filters by layer: the tag must contain hitTag and must not
  // be exactly HarmfulToPlayer.
  if (tag.find(hitTag) == std::string::npos || tag == TagLayerUtil::HarmfulToPlayer) return;
  PostNotification(this, ImpactEvent, other);
  // Bounces go before pierces, the reverse of the base order: with one of each, the first contact
  // bounces, the second pierces and the third ends the flight.
  if (bounce > 0) {
    ContactDamage(collision);
    --bounce;
    Bounce();
  } else if (piercing > 0) {
    ContactDamage(collision);
    --piercing;
  } else {
    ReturnToPool();
  }
}

void ExplosiveProjectile::ContactDamage(const engine::Collision2D& collision) {
  Player::Health* health = collision.gameObject->GetComponent<Player::Health>();
  if (!health) return;
  health->HPChange(-contactDamage());
  // Read after the damage is applied, so the event reports the outcome, where the base class
  // compares HP with damage beforehand.
  if (health->isDead()) PostNotification(this, KillEvent, &collision);
}

void ExplosiveProjectile::Explode() {
  // Covers a pooler that did not exist yet when Start copied the pointer.
  ObjectPooler* pooler = OP ? OP : ObjectPooler::SharedInstance;
  if (!pooler) return;
  engine::Transform* explosion = pooler->GetPooledObject(explosionOPTag, transform().position());
  if (!explosion) return;
  if (auto* harmful = explosion->gameObject()->GetComponent<Harmful>()) {
    // Explosions are pooled and shared between shots, so damage and scale are written on each use.
    harmful->damageAmount = _damage;
  }
  explosion->SetLocalScale(_explosionSize);
  if (ExplosionShake2D* shaker = cameraShaker.Get()) shaker->Shake();
  if (SoundEffectSO* sound = soundFX.Get()) sound->Play();
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ExplosiveProjectile)
