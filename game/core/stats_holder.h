#pragma once

#include <array>
#include <cstddef>

#include "game/core/stat_mod.h"
#include "game/core/stat_type.h"

namespace corvel {

// The hero's accumulators, one per StatType, all neutral at first. Everyone who changes or reads
// the hero's stats shares the one holder of the player controller; nobody copies it.
class StatsHolder {
 public:
  StatsHolder() = default;
  StatsHolder(const StatsHolder&) = delete;
  StatsHolder& operator=(const StatsHolder&) = delete;

  // The accumulator itself. Only the 19 stats are valid indices, never Count.
  StatMod& operator[](StatType type) { return _data[static_cast<size_t>(type)]; }
  const StatMod& operator[](StatType type) const { return _data[static_cast<size_t>(type)]; }

 private:
  std::array<StatMod, kStatCount> _data;
};

}  // namespace corvel
