#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/combat/spawning/difficulty_modifier.h"

namespace corvel {

// The difficulty levels: mods[i] is what level i adds to the levels below it.
class DifficultyModList : public engine::DataAsset {
  ENGINE_REFLECTED(DifficultyModList, engine::DataAsset)
 public:
  std::vector<engine::AssetRef<DifficultyModifier>> mods;

  void Fields(engine::Archive& a) override;
};

}  // namespace corvel
