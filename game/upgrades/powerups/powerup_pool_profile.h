#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"

namespace engine {
class Archive;
}

namespace corvel {

class Powerup;
class PowerupTreeUIData;

// An authored list of powerups: the general pool, the devil-deal pool or a hero's own pool. The
// generator copies it; the profile itself never changes.
class PowerupPoolProfile : public engine::DataAsset {
  ENGINE_REFLECTED(PowerupPoolProfile, engine::DataAsset)
 public:
  std::vector<engine::AssetRef<Powerup>> powerupPool;

  void Fields(engine::Archive& a) override;
};

// The upgrade trees in the order the compendium lists them.
class PowerupTreePoolProfile : public engine::DataAsset {
  ENGINE_REFLECTED(PowerupTreePoolProfile, engine::DataAsset)
 public:
  std::vector<engine::AssetRef<PowerupTreeUIData>> treePool;

  void Fields(engine::Archive& a) override;
};

}  // namespace corvel
