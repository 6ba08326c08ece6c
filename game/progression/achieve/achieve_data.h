#pragma once

#include <string_view>
#include <vector>

#include "engine/data/data_asset.h"
#include "game/localisation/localized_string.h"
#include "game/progression/achieve/achieve_type.h"

namespace engine {
class Sprite;
}

namespace corvel {

// One achievement as the title shows it: its two icons, its value and its texts.
class AchieveData : public engine::DataAsset {
  ENGINE_REFLECTED(AchieveData, engine::DataAsset)
 public:
  engine::AssetRef<engine::Sprite> icon;      // shown once finished
  engine::AssetRef<engine::Sprite> iconGray;  // shown until then
  AchieveType type = AchieveType::ACH_SURVIVE20;
  LocalizedString nameStringID;
  LocalizedString descriptionStringID;

  void Fields(engine::Archive& a) override;

  std::string_view nameString() const { return nameStringID.value(); }
  std::string_view description() const { return descriptionStringID.value(); }
  // Asks the live manager; without one nothing is finished.
  bool IsFinish() const;
  const engine::Sprite* iconByState() const;
};

// Every achievement, in the order the title lists them.
class AchievePoolProfile : public engine::DataAsset {
  ENGINE_REFLECTED(AchievePoolProfile, engine::DataAsset)
 public:
  std::vector<engine::AssetRef<AchieveData>> achievePool;

  void Fields(engine::Archive& a) override;
};

}  // namespace corvel
