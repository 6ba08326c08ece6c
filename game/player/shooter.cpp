/*
 * Fires one shot as a fan of projectiles, then shows a pooled muzzle flash and raises onShoot.
 * Start caches the shared factory and pooler and registers the flash under its name, the key Shoot
 * later asks for.
 */
#include "game/player/shooter.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/time/random.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/projectiles/projectile_factory.h"
#include "game/combat/projectiles/projectile_recipe.h"
#include "game/combat/projectiles/vector2_extension.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"

namespace corvel::Player {

void Shooter::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("onShoot", onShoot);
  a.Field("muzzleFlashTemplate", muzzleFlashTemplate);
}

void Shooter::Start() {
  PF = ProjectileFactory::SharedInstance;
  OP = ObjectPooler::SharedInstance;
  engine::GameObject* flash = muzzleFlashTemplate.Get();
  if (flash && OP) OP->AddObject(flash->name(), flash, -1, kFlashPoolMax, 0);
}

// Falls back to the shared instance while the cached pointer is null, for example when Shoot runs
// before Start.
ProjectileFactory* Shooter::factory() const { return PF ? PF : ProjectileFactory::SharedInstance; }

ObjectPooler* Shooter::pooler() const { return OP ? OP : ObjectPooler::SharedInstance; }

float Shooter::FanAngle(int i, int n, float spread) {
  // A single projectile would make n - 1 zero below. For n = 3 and a spread of 30 the angles are
  // -15, 0 and 15.
  if (n <= 1) return 0;
  return -spread / 2 + static_cast<float>(i) * spread / static_cast<float>(n - 1);
}

void Shooter::Shoot(const ProjectileRecipe& recipe, engine::Vec2 dir, int numProjectiles,
                    float spread, float inaccuracy) {
  // One random turn is drawn for the whole shot, so the fan keeps its even spacing.
  const engine::Vec2 aim =
      Vector2Extension::Rotate(dir, engine::Random::Range(-inaccuracy / 2, inaccuracy / 2));
  const engine::Vec3 at = transform().position();
  // A count of zero or less still fires one projectile.
  const int n = numProjectiles > 1 ? numProjectiles : 1;
  if (ProjectileFactory* pf = factory()) {
    for (int i = 0; i < n; ++i) {
      const engine::Vec2 d = Vector2Extension::Rotate(aim, FanAngle(i, n, spread));
      if (Projectile* p = pf->SpawnProjectile(recipe, d, at, 1, false)) {
        PostNotification(this, BulletShotEvent, p);
      }
    }
  }
  if (engine::GameObject* flash = muzzleFlashTemplate.Get()) {
    if (ObjectPooler* op = pooler()) {
      if (engine::Transform* f = op->GetPooledObject(flash->name(), at, &transform())) {
        // Reset so that a reused flash does not keep an earlier turn.
        f->SetLocalRotation(0);
      }
    }
  }
  onShoot.Invoke();
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::Shooter)
