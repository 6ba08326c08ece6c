#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace corvel {

class BossSpawner;
class HordeSpawner;
class MapData;
namespace Core {
class GameTimer;
}

// Turns the selected map into the battle before its first frame: the schedules of both spawners
// and the time limit.
class MapInitializer : public engine::Component {
  ENGINE_COMPONENT(MapInitializer, engine::Component)
 public:
  engine::Ref<HordeSpawner> hordeSpawner;
  engine::Ref<BossSpawner> bossSpawner;
  // Played when no map is selected.
  engine::AssetRef<MapData> defaultMap;
  engine::Ref<Core::GameTimer> gameTimer;

  void Fields(engine::Archive& a) override;
  void Start() override;

  // SelectedMap's map, else defaultMap.
  const MapData* map() const;
};

}  // namespace corvel
