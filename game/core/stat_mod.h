#pragma once

#include <cstdint>

#include "game/core/event.h"

namespace corvel {

// The modifier accumulator of one stat. Bonuses add up, reductions multiply, a flat bonus is added
// last and never scaled; so the order in which upgrades arrive never changes the result. Final
// values are not stored: consumers transform their own base values on every read.
class StatMod {
 public:
  // Smallest divisor of ModifyInverse, so a zero factor or bonuses of -100 % leave cooldowns and
  // durations finite and positive (at most 100 times the base).
  static constexpr float kMinInverseDivisor = 0.01f;

  // Raised after every change, with the accumulator itself.
  Event<StatMod&> ChangedEvent;

  // reduction × ((bonus + 1) × baseValue) + flat.
  float Modify(float baseValue) const {
    return _multiplierReduction * ((_multiplierBonus + 1) * baseValue) + _flatBonus;
  }
  // baseValue / ((bonus + 1) × reduction) + flat, for durations and cooldowns, which shrink as the
  // stat grows.
  float ModifyInverse(float baseValue) const {
    float divisor = (_multiplierBonus + 1) * _multiplierReduction;
    if (!(divisor >= kMinInverseDivisor)) divisor = kMinInverseDivisor;
    return baseValue / divisor + _flatBonus;
  }

  void AddFlatBonus(int32_t value);
  // A negative value takes back an earlier bonus.
  void AddMultiplierBonus(float value);
  // The factor itself: 0.8 for 20 % less. A factor of 0 zeroes the scaled part for good.
  void AddMultiplierReduction(float value);

  int32_t flatBonus() const { return _flatBonus; }
  float multiplierBonus() const { return _multiplierBonus; }
  float multiplierReduction() const { return _multiplierReduction; }

 private:
  int32_t _flatBonus = 0;
  float _multiplierBonus = 0;
  float _multiplierReduction = 1;
};

}  // namespace corvel
