/*
 * Routes each change to one accumulator of the holder by its kind; flatValue and value are never
 * both used.
 */
#include "game/core/stat_change.h"

#include "game/core/stats_holder.h"

namespace corvel {

void ApplyStatChange(StatsHolder& stats, const StatChange& change) {
  StatMod& mod = stats[change.type];
  if (change.isFlatMod) {
    mod.AddFlatBonus(change.flatValue);
  } else if (change.value > 0) {
    mod.AddMultiplierBonus(change.value);
  } else if (change.value < 0) {
    // -0.1 becomes the factor 0.9; applied twice it leaves 0.81, not 0.8.
    mod.AddMultiplierReduction(1 + change.value);
  }
}

bool RevertStatChange(StatsHolder& stats, const StatChange& change) {
  StatMod& mod = stats[change.type];
  if (change.isFlatMod) {
    mod.AddFlatBonus(-change.flatValue);
    return true;
  }
  if (change.value > 0) {
    mod.AddMultiplierBonus(-change.value);
    return true;
  }
  // Zero was never applied, so it counts as reverted.
  return change.value == 0;
}

}  // namespace corvel
