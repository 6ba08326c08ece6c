#pragma once

#include <vector>

#include "game/upgrades/powerups/powerup.h"

namespace corvel::PowerupSystem {

// Opens further powerups: appends them to the battle's general pool. The hero is not touched.
class AddToPUPoolPowerup : public Powerup {
  ENGINE_REFLECTED(AddToPUPoolPowerup, Powerup)
 public:
  std::vector<engine::AssetRef<Powerup>> powerupsToAdd;

  void Fields(engine::Archive& a) override;
  void Apply(engine::GameObject& target) override;
};

}  // namespace corvel::PowerupSystem
