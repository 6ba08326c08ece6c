#pragma once

#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/combat/projectiles/projectile_recipe.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace corvel {
class StatsHolder;
}

namespace corvel::Player {

class GunData;
class PlayerController;
class PointAtMouse;
class Shooter;

// The hero's gun: loads a gun's model, and while shooting fires one volley from each of its
// shooters every cooldown. Every number is the gun data's passed through the hero's stats, read
// fresh on each use.
class Gun : public engine::Component {
  ENGINE_COMPONENT(Gun, engine::Component)
 public:
  // The trigger names the gun animators know.
  static constexpr std::string_view ReloadTrigger = "Reload";
  static constexpr std::string_view StillTrigger = "Still";

  engine::Ref<PlayerController> player;
  engine::AssetRef<GunData> defaultGun;
  // Once per shooter per volley.
  engine::SceneEvent<> OnShoot;

  std::vector<engine::Ref<engine::Animator>> gunAnimators;
  std::vector<engine::Ref<Shooter>> shooters;
  engine::Ref<engine::GameObject> gunObj;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Loads gunToLoad (the default when null): its model under the gun, its bullet's pool.
  void LoadGun(GunData* gunToLoad);
  void StartShooting() { _isShooting = true; }
  void StopShooting() { _isShooting = false; }
  bool isShooting() const { return _isShooting; }
  void SetAnimationTrigger(std::string_view trigger);

  // The loaded data, or null before LoadGun.
  GunData* gunData() const { return _gunData; }
  // The hero's stats (neutral ones without a hero).
  const StatsHolder& stats() const;

  float shotCooldown() const;
  float reloadDuration() const;
  float damage() const;
  int numOfProjectiles() const;
  float spread() const;
  // At least 1.
  int maxAmmo() const;
  bool shotReady() const { return _shotTimer <= 0; }
  float shotTimer() const { return _shotTimer; }
  ProjectileRecipe GetProjectileRecipe() const;

  // The unit aim that, once the model is turned along it, lays the line the shots fly on (from
  // the barrels' mean position) through target: the barrels sit beside the pivot, so aiming the
  // pivot at a monster sends the rounds past it.
  engine::Vec2 AimAt(engine::Vec2 target) const;

 private:
  void Fire();

  GunData* _gunData = nullptr;
  // The barrels' mean position in the model's own frame, and what turns the model.
  engine::Vec2 _barrels;
  engine::Ref<PointAtMouse> _pointer;
  bool _isShooting = false;
  float _shotTimer = 0;
};

}  // namespace corvel::Player
