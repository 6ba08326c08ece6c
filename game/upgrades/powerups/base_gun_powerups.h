#pragma once

#include "game/upgrades/powerups/stat_powerup.h"

namespace corvel::Player {
class GunData;
}

namespace corvel::PowerupSystem {

// Stat changes, then as many projectiles again as the gun's data fires per shot.
class DoubleBaseProjectilePowerup : public StatPowerup {
  ENGINE_REFLECTED(DoubleBaseProjectilePowerup, StatPowerup)
 public:
  void Apply(engine::GameObject& target) override;
};

// Stat changes, then twice the gun's authored magazine on top.
class TripleBaseAmmoPowerup : public StatPowerup {
  ENGINE_REFLECTED(TripleBaseAmmoPowerup, StatPowerup)
 public:
  void Apply(engine::GameObject& target) override;
};

// The data of the gun the hero carries now, or null (logged) when it has none loaded.
const Player::GunData* LoadedGunData(const Powerup& powerup, engine::GameObject& target);

}  // namespace corvel::PowerupSystem
