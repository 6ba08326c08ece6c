#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class FogOfWar;
}

namespace corvel {

class BossSpawner;
class HordeSpawner;
class MapData;
struct MapGround;
class WorldScroller;
namespace Core {
class GameTimer;
}

// Turns the selected map into the battle before its first frame: the schedules of both spawners,
// the time limit, and the map's ground on the scroller's tiles and the fog.
class MapInitializer : public engine::Component {
  ENGINE_COMPONENT(MapInitializer, engine::Component)
 public:
  engine::Ref<HordeSpawner> hordeSpawner;
  engine::Ref<BossSpawner> bossSpawner;
  // Played when no map is selected.
  engine::AssetRef<MapData> defaultMap;
  engine::Ref<Core::GameTimer> gameTimer;
  engine::Ref<WorldScroller> ground;
  engine::Ref<engine::FogOfWar> fog;

  void Fields(engine::Archive& a) override;
  void Start() override;

  // SelectedMap's map, else defaultMap.
  const MapData* map() const;

 private:
  void ApplyGround(const MapGround& look);
};

}  // namespace corvel
