#pragma once

#include <algorithm>

#include "game/core/rounding.h"
#include "game/core/stats_holder.h"

namespace corvel {

// Final values of the hero's stats from the base values of the hero's and the gun's data. The
// accumulators never clamp; every clamp and rounding rule of a consumer lives here, once.
struct StatValues {
  // At least 0: a flat bonus of -1 on a 0.4 s cooldown fires every frame, and runs up no debt
  // of shots that would outlast the bonus.
  static float Cooldown(const StatMod& m, float cooldown) {
    return std::max(0.0f, m.ModifyInverse(cooldown));
  }
  static float ShotCooldown(const StatsHolder& s, float shotCooldown) {
    return Cooldown(s[StatType::FireRate], shotCooldown);
  }
  static float ReloadDuration(const StatsHolder& s, float reloadDuration) {
    return Cooldown(s[StatType::ReloadRate], reloadDuration);
  }
  // A summon gun's cooldown, from its shot cooldown.
  static float SummonCooldown(const StatsHolder& s, float cooldown) {
    return Cooldown(s[StatType::SummonAttackSpeed], cooldown);
  }
  // At least 1.
  static int MaxAmmo(const StatsHolder& s, float maxAmmo);
  // Toward zero: 1.9 makes 1.
  static int Projectiles(const StatsHolder& s, float numOfProjectiles) {
    return TruncToInt(s[StatType::Projectiles].Modify(numOfProjectiles));
  }
  // Movement factor while shooting; never above 1, so shooting is never faster than walking.
  static float ShootingMoveFactor(const StatsHolder& s, float shootMoveSpeedMultiplier);
  // At least 0.
  static int Bounce(const StatsHolder& s, float bounce);
  static int Piercing(const StatsHolder& s, float piercing);
  // Maximum hit points of the hero's Health.
  static int MaxHP(const StatsHolder& s, float baseHitPoints) {
    return FloorToInt(s[StatType::MaxHP].Modify(baseHitPoints));
  }
};

}  // namespace corvel
