#pragma once

#include <string>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
}

namespace corvel {

class Powerup;

// An upgrade tree, for display only: which powerups can be drawn when comes from their prereqs.
class PowerupTreeUIData : public engine::DataAsset {
  ENGINE_REFLECTED(PowerupTreeUIData, engine::DataAsset)
 public:
  LocalizedString nameStringID;
  engine::AssetRef<Powerup> startingPowerup;
  engine::AssetRef<Powerup> leftPowerup;
  engine::AssetRef<Powerup> rightPowerup;
  engine::AssetRef<Powerup> finalPowerup;

  void Fields(engine::Archive& a) override;
  std::string nameString() const { return std::string(nameStringID.value()); }
};

}  // namespace corvel
