/*
 * Hands out bullets set up for one shot. Awake keeps a single shared instance and destroys a later
 * duplicate, Start caches the pooler, and SpawnProjectile takes an object by the recipe's tag and
 * writes the shot's numbers into it. Callers must expect null: there may be no pooler, nothing to
 * take, or no Projectile on the object.
 */
#include "game/combat/projectiles/projectile_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/projectiles/projectile_recipe.h"
#include "game/core/angles.h"
#include "game/core/object_pooler.h"

namespace corvel {

void ProjectileFactory::Awake() {
  if (SharedInstance && SharedInstance != this) {
    gameObject()->Destroy();
    return;
  }
  SharedInstance = this;
}

void ProjectileFactory::Start() { OP = ObjectPooler::SharedInstance; }

void ProjectileFactory::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the instance that stays.
  if (SharedInstance == this) SharedInstance = nullptr;
}

Projectile* ProjectileFactory::SpawnProjectile(const ProjectileRecipe& recipe,
                                               engine::Vec2 direction, engine::Vec3 position,
                                               float damageMultiplier, bool isSecondary) {
  ObjectPooler* pooler = OP ? OP : ObjectPooler::SharedInstance;
  if (!pooler) return nullptr;
  engine::Transform* taken = pooler->GetPooledObject(recipe.objectPoolTag, position);
  if (!taken) return nullptr;
  taken->SetPosition(position);
  auto* projectile = taken->gameObject()->GetComponent<Projectile>();
  if (!projectile) {
    engine::Log::Errorf("ProjectileFactory: the pool '{}' holds no Projectile",
                        recipe.objectPoolTag);
    // The object has already been taken, so it is handed back before giving up.
    pooler->Release(taken);
    return nullptr;
  }
  // A reused bullet still carries its last shot's values and used-up counters, so these are all
  // written again each time.
  projectile->isSecondary = isSecondary;
  projectile->SetVector(direction.Normalized() * recipe.projectileSpeed);
  projectile->SetAngle(std::atan2(direction.y, direction.x) * kRadiansToDegrees);
  projectile->SetClampedSize(recipe.size);
  // Keeps at least 1 point: damage 2 with multiplier 0.25 is 0.5, which the floor in SetDamage
  // would turn into 0.
  projectile->SetDamage(std::max(1.0f, recipe.damage * damageMultiplier));
  projectile->SetKnockback(recipe.knockback);
  projectile->bounce = recipe.bounce;
  projectile->piercing = recipe.piercing;
  return projectile;
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ProjectileFactory)
