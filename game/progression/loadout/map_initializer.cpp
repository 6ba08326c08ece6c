/*
 * Applies one map's settings to objects already placed in the scene. Start resolves the map
 * through map(), then hands its schedules to the spawners, its time limit to the timer and its
 * look to ApplyGround. Without a map it logs an error and changes nothing. Each target reference
 * is optional, so a scene lacking one of them still gets the rest.
 */
#include "game/progression/loadout/map_initializer.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/fog.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/game_timer.h"
#include "game/combat/spawning/boss_spawner.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/combat/world/world_scroller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(MapInitializer)

void MapInitializer::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hordeSpawner", hordeSpawner);
  a.Field("bossSpawner", bossSpawner);
  a.Field("defaultMap", defaultMap);
  a.Field("gameTimer", gameTimer);
  a.Field("ground", ground);
  a.Field("fog", fog);
}

// The selected map wins; defaultMap is consulted only when there is none. The result is null when
// neither is set, so callers must check it.
const MapData* MapInitializer::map() const {
  return SelectedMap::MapData ? SelectedMap::MapData : defaultMap.Get();
}

void MapInitializer::Start() {
  const MapData* data = map();
  if (!data) {
    engine::Log::Errorf("{} has no map to load", gameObject()->name());
    return;
  }
  if (HordeSpawner* horde = hordeSpawner.Get()) horde->LoadSpawners(data->spawnSessions);
  if (BossSpawner* boss = bossSpawner.Get()) boss->LoadSpawners(data->bossSpawns);
  if (Core::GameTimer* timer = gameTimer.Get()) timer->timeLimit = data->timeLimit;
  ApplyGround(data->ground);
}

void MapInitializer::ApplyGround(const MapGround& look) {
  // Without a tile sprite the scroller's tiles keep the one they have. Empty tile slots and tiles
  // without a renderer are passed over.
  if (engine::Sprite* sprite = look.tileSprite.Get(); sprite && ground) {
    for (const engine::Ref<engine::GameObject>& tile : ground->tiles) {
      auto* renderer = tile ? tile->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (renderer) renderer->SetSprite(sprite);
    }
  }
  // An alpha of 0 counts as no fog colour set, and the fog keeps its own; an alpha of 0.5 replaces
  // the whole colour, alpha included.
  if (engine::FogOfWar* dark = fog.Get(); dark && look.fogColor.a > 0) dark->color = look.fogColor;
}

}  // namespace corvel
