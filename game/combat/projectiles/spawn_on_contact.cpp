/*
 * Places a pooled effect at the point where this object first touches another. Collisions and
 * triggers end in the same Spawn, which remembers the effect it placed last.
 */
#include "game/combat/projectiles/spawn_on_contact.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/core/object_pooler.h"

namespace corvel {

void SpawnOnContact::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hitTag", hitTag);
  a.Field("objPoolTag", objPoolTag);
}

void SpawnOnContact::Start() { OP = ObjectPooler::SharedInstance; }

void SpawnOnContact::OnCollisionEnter2D(const engine::Collision2D& collision) { Spawn(collision); }

void SpawnOnContact::OnTriggerEnter2D(const engine::Collision2D& collision) { Spawn(collision); }

void SpawnOnContact::Spawn(const engine::Collision2D& collision) {
  // A contact that arrives before Start still finds the pooler through the shared instance.
  ObjectPooler* pooler = OP ? OP : ObjectPooler::SharedInstance;
  if (!pooler) return;
  // A contact without points (an ended trigger) has no place of its own: use this object's.
  engine::Vec2 at = transform().position().xy();
  if (collision.GetContacts(contacts) > 0) at = contacts[0].point;
  engine::Transform* fx = pooler->GetPooledObject(objPoolTag, {at.x, at.y, 0});
  // A pool with nothing to give clears lastImpactFX instead of leaving the previous effect there.
  lastImpactFX = fx ? fx->gameObject() : nullptr;
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::SpawnOnContact)
