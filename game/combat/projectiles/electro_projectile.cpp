/*
 * Adds a strike to the base bullet's contact: when the touched object's tag contains hitTag, the
 * shared callback runs with the damage stored here, and the base handling follows in either case.
 */
#include "game/combat/projectiles/electro_projectile.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/core/rounding.h"

namespace corvel {

void ElectroProjectile::SetDamage(float value) { _damage = FloorToInt(value); }

void ElectroProjectile::OnContact(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (other && TGen && other->tag().find(hitTag) != std::string::npos) TGen(*other, _damage);
  Super::OnContact(collision);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ElectroProjectile)
