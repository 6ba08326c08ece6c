/*
 * Turns modified stats into usable numbers, truncating before the lower bound is applied.
 */
#include "game/core/stat_values.h"

#include <algorithm>

namespace corvel {

int StatValues::MaxAmmo(const StatsHolder& s, float maxAmmo) {
  // Base 6 with a reduction of 0.1 gives 0.6, which truncates to 0 and is raised to 1.
  return std::max(1, TruncToInt(s[StatType::MaxAmmo].Modify(maxAmmo)));
}

float StatValues::ShootingMoveFactor(const StatsHolder& s, float shootMoveSpeedMultiplier) {
  return std::min(1.0f, s[StatType::WalkSpeed].Modify(shootMoveSpeedMultiplier));
}

int StatValues::Bounce(const StatsHolder& s, float bounce) {
  return std::max(0, TruncToInt(s[StatType::Bounce].Modify(bounce)));
}

int StatValues::Piercing(const StatsHolder& s, float piercing) {
  return std::max(0, TruncToInt(s[StatType::Piercing].Modify(piercing)));
}

}  // namespace corvel
