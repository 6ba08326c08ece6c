#pragma once

#include "engine/data/data_asset.h"

namespace engine {
class Archive;
}

namespace corvel {

// One hero's authored numbers. The hero's movement reads the speeds; the loadout adds the rest of
// the hero's description (names, portrait, passive, hit points) when it sets the battle up.
class CharacterData : public engine::DataAsset {
  ENGINE_REFLECTED(CharacterData, engine::DataAsset)
 public:
  float MoveSpeed = 3;
  // Movement factor while shooting, before the WalkSpeed stat.
  float ShootMoveSpeedMultiplier = 0.35f;

  void Fields(engine::Archive& a) override;
};

}  // namespace corvel
