#pragma once

#include "game/upgrades/powerups/stat_powerup.h"

namespace corvel::PowerupSystem {

// Stat changes, then more experience from every gain.
class XPUpPowerup : public StatPowerup {
  ENGINE_REFLECTED(XPUpPowerup, StatPowerup)
 public:
  float xpMultiplier = 0;

  void Fields(engine::Archive& a) override;
  void Apply(engine::GameObject& target) override;
};

}  // namespace corvel::PowerupSystem
