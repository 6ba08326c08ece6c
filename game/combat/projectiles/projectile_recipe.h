#pragma once

#include <string_view>

namespace corvel {

// What one shot carries into the projectiles it spawns. The tag points at the pool's own name,
// so building a recipe every volley allocates nothing.
struct ProjectileRecipe {
  std::string_view objectPoolTag;
  float damage = 0;
  float projectileSpeed = 0;
  float size = 1;
  float knockback = 0;
  int bounce = 0;
  int piercing = 0;
};

}  // namespace corvel
