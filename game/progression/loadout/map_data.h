#pragma once

#include <string_view>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/math/vector.h"
#include "game/combat/spawning/spawn_session.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Sprite;
}

namespace corvel {

// The look of a map's endless ground. A part left unset keeps what the battle scene has.
struct MapGround {
  // Repeated over each of the ground's tiles.
  engine::AssetRef<engine::Sprite> tileSprite;
  // The fog over the ground; a clear colour (alpha 0) is unset.
  engine::Color fogColor = engine::Color::Clear();

  void Fields(engine::Archive& a);
};

// One map: its names, its time limit, its camera height, its monster schedule and its ground.
class MapData : public engine::DataAsset {
  ENGINE_REFLECTED(MapData, engine::DataAsset)
 public:
  static constexpr int kDefaultCameraHeight = 450;

  LocalizedString nameStringID;
  LocalizedString descriptionStringID;
  bool achievementsDisabled = false;
  float timeLimit = 0;                      // seconds
  int cameraHeight = kDefaultCameraHeight;  // the cameras' reference height in pixels
  std::vector<SpawnSession> spawnSessions;
  std::vector<BossSpawn> bossSpawns;
  MapGround ground;

  void Fields(engine::Archive& a) override;

  std::string_view nameString() const { return nameStringID.value(); }
  std::string_view description() const { return descriptionStringID.value(); }
};

}  // namespace corvel
