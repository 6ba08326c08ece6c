/*
 * Turns map, gun and hero names given outside the menus into loaded assets and records them as the
 * next battle's choices. SelectByNames resolves the names through FindNamed before it writes
 * anything, then has TitleListIndex find where the gun and hero stand in the title's lists. The
 * results are static, so they last until they are overwritten or Clear resets them.
 */
#include "game/progression/loadout/loadout.h"

#include <fmt/format.h>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "engine/object/game_object.h"
#include "engine/ui/toggle.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/loadout/map_data.h"
#include "game/ui/menu/loadout_menus.h"

namespace corvel {

namespace {

// The loaded data asset of class T with that name, or null with `error` naming the known ones.
template <class T>
T* FindNamed(std::string_view name, std::string_view kind, std::string& error) {
  engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
  // The lookup covers data assets of every class, so a gun's name given as a map can be found
  // here. The type check rejects it, which also keeps the static_cast valid.
  if (asset && asset->GetType().IsA(T::StaticType())) return static_cast<T*>(asset);
  std::string known;
  for (const std::string& candidate : engine::Assets().Names<engine::DataAsset>()) {
    const engine::DataAsset* other = engine::Assets().Find<engine::DataAsset>(candidate);
    if (!other || !other->GetType().IsA(T::StaticType())) continue;
    known += known.empty() ? candidate : ", " + candidate;
  }
  error = fmt::format("there is no {} named '{}' (known: {})", kind, name, known);
  return nullptr;
}

// The place of `data` in a list of the title's loadout panel (the template "LoadoutPanel"): the
// index the save's per-hero and per-gun records use. -1 when the list does not hold it, which
// names no record.
template <class Menu, class Entry, class T>
int TitleListIndex(std::string_view menuName, const T* data) {
  // The panel is read as a loaded asset, so the title scene does not have to be running.
  const auto* panel = engine::Assets().Find<engine::GameObject>("LoadoutPanel");
  const engine::Transform* found = panel ? panel->transform().Find(menuName) : nullptr;
  const Menu* menu = found ? found->gameObject()->GetComponent<Menu>() : nullptr;
  if (!menu) return -1;
  for (size_t i = 0; i < menu->toggles.size(); ++i) {
    const engine::Toggle* toggle = menu->toggles[i].Get();
    const Entry* entry = toggle ? toggle->gameObject()->GetComponent<Entry>() : nullptr;
    // The index counts every toggle slot, even one without an entry: if slot 0 is empty, a match
    // in the next slot still returns 1.
    if (entry && entry->data() == data) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void Loadout::Clear() {
  CharacterSelection = nullptr;
  GunSelection = nullptr;
  CharacterIndex = 0;
  GunIndex = 0;
  difficultyLevel = 0;
  RuneSelection.clear();
  SelectedMap::MapData = nullptr;
}

std::string SelectByNames(const LoadoutNames& names) {
  std::string error;
  const MapData* map = nullptr;
  Player::GunData* gun = nullptr;
  CharacterData* hero = nullptr;
  // An empty name skips the lookup and leaves its pointer null, which later skips the recording.
  // Checks run map, gun, hero, and the first failure returns.
  if (!names.map.empty() && !(map = FindNamed<MapData>(names.map, "map", error))) return error;
  if (!names.gun.empty() && !(gun = FindNamed<Player::GunData>(names.gun, "gun", error))) {
    return error;
  }
  if (!names.hero.empty() && !(hero = FindNamed<CharacterData>(names.hero, "hero", error))) {
    return error;
  }
  // Nothing below returns an error, so a wrong hero name cannot leave a new map recorded beside
  // the old gun.
  if (map) SelectedMap::MapData = map;
  if (gun) {
    Loadout::GunSelection = gun;
    Loadout::GunIndex = TitleListIndex<UI::GunMenu, UI::GunEntry>("GunMenu", gun);
  }
  if (hero) {
    Loadout::CharacterSelection = hero;
    Loadout::CharacterIndex =
        TitleListIndex<UI::CharacterMenu, UI::CharacterEntry>("CharacterMenu", hero);
  }
  return {};
}

}  // namespace corvel
