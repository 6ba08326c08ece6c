/*
 * Lists the content fields of a map asset, whose ground is a nested MapGround with its own field
 * list.
 */
#include "game/progression/loadout/map_data.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/render/sprite.h"

namespace corvel {

ENGINE_REGISTER_ASSET(MapData)

void MapGround::Fields(engine::Archive& a) {
  // MapGround is a plain struct without a base, so there is no Super::Fields to call first.
  a.Field("tileSprite", tileSprite);
  a.Field("fogColor", fogColor);
}

void MapData::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("nameStringID", nameStringID);
  a.Field("descriptionStringID", descriptionStringID);
  a.Field("achievementsDisabled", achievementsDisabled);
  a.Field("timeLimit", timeLimit);
  a.Field("cameraHeight", cameraHeight);
  a.Field("spawnSessions", spawnSessions);
  a.Field("bossSpawns", bossSpawns);
  a.Field("ground", ground);
}

}  // namespace corvel
