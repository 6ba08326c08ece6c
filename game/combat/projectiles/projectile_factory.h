#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace corvel {

class ObjectPooler;
class Projectile;
struct ProjectileRecipe;

// Turns a shot's recipe into a flying bullet taken from the bullet's pool. One per battle scene.
class ProjectileFactory : public engine::Component {
  ENGINE_COMPONENT(ProjectileFactory, engine::Component)
 public:
  static inline ProjectileFactory* SharedInstance = nullptr;

  ObjectPooler* OP = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A bullet of recipe.objectPoolTag at position, flying along direction at the recipe's speed,
  // with at least 1 damage (the floor of recipe.damage × damageMultiplier). Null when the pool
  // has no bullet to give.
  Projectile* SpawnProjectile(const ProjectileRecipe& recipe, engine::Vec2 direction,
                              engine::Vec3 position, float damageMultiplier, bool isSecondary);
};

}  // namespace corvel
