/*
 * Overwrites the velocity of a touched monster's mover. Awake caches this object's own mover, and
 * both kinds of contact go to Push, which filters by layer, mover and immunity before it works out
 * a direction.
 */
#include "game/combat/projectiles/knockback.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/projectiles/monster_layers.h"

namespace corvel {

void Knockback::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hitTag", hitTag);
  a.Field("knockbackForce", knockbackForce);
}

void Knockback::Awake() { myMove = GetComponent<MoveComponent2D>(); }

void Knockback::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Push(collision.gameObject);
}

void Knockback::OnTriggerEnter2D(const engine::Collision2D& collision) {
  Push(collision.gameObject);
}

void Knockback::Push(engine::GameObject* other) const {
  if (!other || !OnMonsterLayer(*other)) return;
  MoveComponent2D* target = other->GetComponent<MoveComponent2D>();
  if (!target || target->knockbackImmune) return;
  const MoveComponent2D* own = myMove.Get();
  const engine::Vec2 direction =
      own ? own->vectorLastFrame()
          : other->transform().position().xy() - transform().position().xy();
  // Normalising first makes the push depend on knockbackForce alone, not on speed or distance:
  // direction (3, 4) with force 10 gives (6, 8).
  target->SetVector(direction.Normalized() * knockbackForce);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::Knockback)
