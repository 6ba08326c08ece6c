#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class GameObject;
class Sprite;
}  // namespace engine

namespace corvel {

class PowerupTreeUIData;

// One upgrade the hero can gain in a run. Subclasses say what Apply does; everything that grants
// a powerup goes through ApplyAndNotify, so the HUD, the score and the triple component hear of it.
class Powerup : public engine::DataAsset {
  ENGINE_REFLECTED(Powerup, engine::DataAsset)
 public:
  static constexpr std::string_view AppliedNotifcation = "Powerup.AppliedNotifcation";

  engine::AssetRef<engine::Sprite> icon;
  // Name keys end in "_name" (the score record relies on it).
  LocalizedString nameStringID;
  LocalizedString descriptionStringID;
  // Stays in its pool when taken.
  bool isRepeatable = false;
  // False: every prerequisite must have been taken; true: any one of them.
  bool anyPrereqFulfill = false;
  std::vector<engine::AssetRef<Powerup>> prereqs;
  engine::AssetRef<PowerupTreeUIData> powerupTreeUIData;

  void Fields(engine::Archive& a) override;

  std::string nameString() const;
  // The text of the choice cards.
  virtual std::string description() const;
  // Rank in its tree for the icon background: 0 starting, 1 a branch, 2 final or outside a tree.
  int Level() const;

  // target is the hero's scene object.
  virtual void Apply(engine::GameObject& target) = 0;
  // Apply, then "Powerup.AppliedNotifcation" with this powerup as sender.
  void ApplyAndNotify(engine::GameObject& target);
};

}  // namespace corvel
