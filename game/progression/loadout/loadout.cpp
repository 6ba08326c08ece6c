/*
 * Turns asset names into the static selections that the next battle reads, and resets those
 * selections. SelectByNames finishes every lookup before it writes anything, so a bad name cannot
 * leave a half-changed loadout.
 */
#include "game/progression/loadout/loadout.h"

#include <fmt/format.h>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/loadout/map_data.h"

namespace corvel {

namespace {

// The loaded data asset of class T with that name, or null with `error` naming the known ones.
template <class T>
T* FindNamed(std::string_view name, std::string_view kind, std::string& error) {
  engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
  // The type check has to come before the cast. An asset of another class with this name counts as
  // not found.
  if (asset && asset->GetType().IsA(T::StaticType())) return static_cast<T*>(asset);
  std::string known;
  // Built only on failure, by going through the names of all data assets and keeping those of
  // class T.
  for (const std::string& candidate : engine::Assets().Names<engine::DataAsset>()) {
    const engine::DataAsset* other = engine::Assets().Find<engine::DataAsset>(candidate);
    if (!other || !other->GetType().IsA(T::StaticType())) continue;
    known += known.empty() ? candidate : ", " + candidate;
  }
  error = fmt::format("there is no {} named '{}' (known: {})", kind, name, known);
  return nullptr;
}

}  // namespace

void Loadout::Clear() {
  CharacterSelection = nullptr;
  GunSelection = nullptr;
  CharacterIndex = 0;
  GunIndex = 0;
  difficultyLevel = 0;
  SelectedMap::MapData = nullptr;
}

std::string SelectByNames(const LoadoutNames& names) {
  std::string error;
  const MapData* map = nullptr;
  Player::GunData* gun = nullptr;
  CharacterData* hero = nullptr;
  // An empty name skips the lookup and leaves the pointer null, which the writes below take as no
  // change. The first failure returns at once, so map errors come before gun and hero errors.
  if (!names.map.empty() && !(map = FindNamed<MapData>(names.map, "map", error))) return error;
  if (!names.gun.empty() && !(gun = FindNamed<Player::GunData>(names.gun, "gun", error))) {
    return error;
  }
  if (!names.hero.empty() && !(hero = FindNamed<CharacterData>(names.hero, "hero", error))) {
    return error;
  }
  if (map) SelectedMap::MapData = map;
  if (gun) Loadout::GunSelection = gun;
  if (hero) Loadout::CharacterSelection = hero;
  return {};
}

}  // namespace corvel
