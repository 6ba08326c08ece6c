#pragma once

#include "game/combat/projectiles/projectile.h"

namespace corvel {

// A bullet that calls a lightning bolt down on every monster it hits, with its own damage, then
// behaves as a plain bullet. Its kill test still reads the Harmful's amount of the template.
class ElectroProjectile : public Projectile {
  ENGINE_COMPONENT(ElectroProjectile, Projectile)
 public:
  // Drops a bolt of `damage` on the target. The thunder generator sets it while it lives; until
  // then the bullets hit as plain ones.
  using StrikeFn = void (*)(engine::GameObject& target, int damage);
  static inline StrikeFn TGen = nullptr;

  void SetDamage(float value) override;
  int boltDamage() const { return _damage; }

 protected:
  void OnContact(const engine::Collision2D& collision) override;

 private:
  int _damage = 0;
};

}  // namespace corvel
