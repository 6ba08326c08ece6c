#pragma once

#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/localisation/localized_string.h"

namespace engine {
class AnimatorController;
class Archive;
class GameObject;
class Sprite;
}  // namespace engine

namespace corvel {

class PowerupPoolProfile;

// One hero's authored description. The hero's movement reads the speeds; the loadout initialiser
// hands the rest (animations, hit points, passive, own powerups) to the battle at its start.
class CharacterData : public engine::DataAsset {
  ENGINE_REFLECTED(CharacterData, engine::DataAsset)
 public:
  LocalizedString nameStringID;
  LocalizedString descriptionStringID;
  engine::AssetRef<engine::AnimatorController> animController;
  engine::AssetRef<engine::Sprite> portrait;
  int startHP = 5;
  float MoveSpeed = 3;
  // Movement factor while shooting, before the WalkSpeed stat.
  float ShootMoveSpeedMultiplier = 0.35f;
  // Created on the hero at battle start; none for a hero without one.
  engine::AssetRef<engine::GameObject> passiveTemplate;
  // The hero's own powerups; none leaves the generator without a hero pool to draw from.
  engine::AssetRef<PowerupPoolProfile> exclusivePowerups;

  void Fields(engine::Archive& a) override;

  std::string_view nameString() const { return nameStringID.value(); }
  std::string_view description() const { return descriptionStringID.value(); }
};

}  // namespace corvel
