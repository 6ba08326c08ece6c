/*
 * Routes solid and trigger contacts to one Hit, which looks up Health on the touched object and
 * passes it the damage. Objects without a Health are left alone.
 */
#include "game/combat/projectiles/harmful.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/player/health.h"

namespace corvel {

void Harmful::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hitTag", hitTag);
  a.Field("damageAmount", damageAmount);
}

void Harmful::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Hit(collision.gameObject);
}

void Harmful::OnTriggerEnter2D(const engine::Collision2D& collision) { Hit(collision.gameObject); }

void Harmful::Hit(engine::GameObject* other) const {
  if (!other) return;
  Player::Health* health = other->GetComponent<Player::Health>();
  // HPChange takes a signed change, so damage goes in negated.
  if (health && !health->IsPlayer()) health->HPChange(-damageAmount);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::Harmful)
