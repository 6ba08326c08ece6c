#pragma once

#include <cstdint>

#include "engine/data/archive.h"
#include "game/core/stat_type.h"

namespace corvel {

class StatsHolder;

// One authored change of a stat (stat powerups, stacking buffs, runes). A fractional value above 0
// is a bonus (0.1 = +10 %), below 0 a multiplicative reduction (-0.1 = 10 % less).
struct StatChange {
  StatType type = StatType::FireRate;
  bool isFlatMod = false;
  int32_t flatValue = 0;
  float value = 0;

  void Fields(engine::Archive& a) {
    a.Field("type", type);
    a.Field("isFlatMod", isFlatMod);
    a.Field("flatValue", flatValue);
    a.Field("value", value);
  }
};

// Applies a change: flat changes add to the flat bonus, positive fractions to the bonus, negative
// ones multiply the reduction by (1 + value). A fractional value of 0 changes nothing and raises no
// event. The caller refreshes the pushed values (max HP and the three sizes) afterwards.
void ApplyStatChange(StatsHolder& stats, const StatChange& change);

// Takes back what ApplyStatChange added for a flat or positive change. A negative fractional change
// is left alone and false returned: each caller has its own rule for taking back a reduction.
bool RevertStatChange(StatsHolder& stats, const StatChange& change);

}  // namespace corvel
