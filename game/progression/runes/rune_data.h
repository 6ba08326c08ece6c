#pragma once

#include <cstdint>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class GameObject;
class Sprite;
}  // namespace engine

namespace corvel::Player {
class PlayerController;
}

namespace corvel::RuneSystem {

class Rune;

// One rune of the rune trees: its texts, price per level, maximum level and the object template
// that carries its behaviour into a battle. `level` is not authored: the title sets it from the
// saved rune levels.
class RuneData : public engine::DataAsset {
  ENGINE_REFLECTED(RuneData, engine::DataAsset)
 public:
  engine::AssetRef<engine::Sprite> icon;
  LocalizedString nameStringID;
  LocalizedString descriptionStringID;
  int32_t costPerLevel = 0;
  // A scene object template carrying one Rune component.
  engine::AssetRef<engine::GameObject> runeTemplate;
  int32_t maxLevel = 5;
  int32_t level = 0;

  void Fields(engine::Archive& a) override;

  std::string_view nameString() const { return nameStringID.value(); }
  virtual std::string_view description() const { return descriptionStringID.value(); }

  bool IsMax() const { return level >= maxLevel; }
  bool IsPointEnough() const;
  // Copies the template under the hero and attaches its rune with this level; returns the rune,
  // or null (logged) when the template is missing or carries no Rune.
  Rune* Apply(Player::PlayerController& player) const;
};

}  // namespace corvel::RuneSystem
