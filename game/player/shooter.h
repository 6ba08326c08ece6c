#pragma once

#include <string_view>

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {
class GameObject;
}

namespace corvel {
class ObjectPooler;
class ProjectileFactory;
struct ProjectileRecipe;
}  // namespace corvel

namespace corvel::Player {

// One barrel of a gun model: fires a fan of projectiles from where it sits.
class Shooter : public engine::Component {
  ENGINE_COMPONENT(Shooter, engine::Component)
 public:
  // Posted once per projectile, with the projectile as argument.
  static constexpr std::string_view BulletShotEvent = "Shooter.BulletShotEvent";
  static constexpr int kFlashPoolMax = 99999;

  engine::SceneEvent<> onShoot;
  engine::AssetRef<engine::GameObject> muzzleFlashTemplate;
  ProjectileFactory* PF = nullptr;
  ObjectPooler* OP = nullptr;

  void Fields(engine::Archive& a) override;
  void Start() override;

  // n projectiles fanned over `spread` degrees around dir, after turning dir by a random angle
  // within ±inaccuracy / 2.
  void Shoot(const ProjectileRecipe& recipe, engine::Vec2 dir, int numProjectiles, float spread,
             float inaccuracy);

  // Angle of projectile i of n from the aim: the fan is centred on the aim and spans `spread`
  // (−spread/2 to +spread/2); a single projectile flies straight.
  static float FanAngle(int i, int n, float spread);

 private:
  ProjectileFactory* factory() const;
  ObjectPooler* pooler() const;
};

}  // namespace corvel::Player
