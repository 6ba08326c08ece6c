#pragma once

#include <string_view>
#include <vector>

#include "engine/data/data_asset.h"
#include "game/combat/spawning/spawn_session.h"
#include "game/localisation/localized_string.h"

namespace corvel {

// One map: its names, its time limit, its camera height and its monster schedule.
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

  void Fields(engine::Archive& a) override;

  std::string_view nameString() const { return nameStringID.value(); }
  std::string_view description() const { return descriptionStringID.value(); }
};

}  // namespace corvel
