/*
 * Each adder updates its own term before raising ChangedEvent, so listeners that read the
 * accumulator see the new value.
 */
#include "game/core/stat_mod.h"

namespace corvel {

void StatMod::AddFlatBonus(int32_t value) {
  _flatBonus += value;
  ChangedEvent.Invoke(*this);
}

void StatMod::AddMultiplierBonus(float value) {
  _multiplierBonus += value;
  ChangedEvent.Invoke(*this);
}

void StatMod::AddMultiplierReduction(float value) {
  _multiplierReduction *= value;
  ChangedEvent.Invoke(*this);
}

}  // namespace corvel
