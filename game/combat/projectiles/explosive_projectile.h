#pragma once

#include <string>

#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "game/combat/projectiles/projectile.h"

namespace corvel {

class ExplosionShake2D;
class ObjectPooler;
class SoundEffectSO;

// A bullet that explodes whenever it is switched off in play: the explosion (a pooled object
// with a Harmful) deals the full damage to everything it touches. Contacts it passes through on
// a bounce or pierce take half.
class ExplosiveProjectile : public Projectile {
  ENGINE_COMPONENT(ExplosiveProjectile, Projectile)
 public:
  std::string explosionOPTag;
  engine::Ref<ExplosionShake2D> cameraShaker;
  engine::AssetRef<SoundEffectSO> soundFX;
  ObjectPooler* OP = nullptr;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  float damage() const override { return static_cast<float>(_damage); }
  void SetDamage(float value) override;
  void SetSize(float size) override;
  // Half the damage, in whole points.
  int contactDamage() const { return _damage / 2; }
  engine::Vec3 explosionSize() const { return _explosionSize; }

 protected:
  void OnContact(const engine::Collision2D& collision) override;

 private:
  void ContactDamage(const engine::Collision2D& collision);
  void Explode();

  int _damage = 0;
  bool _initialized = false;
  bool _isQuitting = false;
  bool _listening = false;
  engine::Vec3 _explosionSize{1, 1, 1};
};

}  // namespace corvel
