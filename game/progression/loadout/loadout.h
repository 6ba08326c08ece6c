#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class CharacterData;
class MapData;
namespace Player {
class GunData;
}
namespace RuneSystem {
class RuneData;
}

// The player's choices for the next battle. Static, so a retry (which reloads the battle scene)
// replays them; the battle's initialisers read them before its first frame.
struct Loadout {
  // The highest "Darkness" level.
  static constexpr int kMaxDifficultyLevel = 15;

  // None: the hero keeps the scene's defaults.
  static inline CharacterData* CharacterSelection = nullptr;
  // None: the gun loads its own default.
  static inline Player::GunData* GunSelection = nullptr;
  static inline int CharacterIndex = 0;
  static inline int GunIndex = 0;
  static inline int difficultyLevel = 0;
  // The active runes, sword tree rows first, then the shield tree's; each carries its level.
  static inline std::vector<RuneSystem::RuneData*> RuneSelection;

  // Back to no choices, the map included (tests: the assets pointed at go with the content).
  static void Clear();
};

// The map of the next battle; none: the map initialiser's default.
struct SelectedMap {
  static inline const corvel::MapData* MapData = nullptr;
};

// Asset names chosen outside the menus (the command line); empty names leave a choice alone.
struct LoadoutNames {
  std::string map;
  std::string gun;
  std::string hero;
};

// Looks the names up among the loaded data assets and records them in Loadout and SelectedMap,
// with the hero's and gun's places in the title's lists as CharacterIndex and GunIndex (-1 for
// one the lists do not hold), so a won run is recorded for the hero and gun played.
// Returns an empty text, or what is wrong with the first name that does not fit, listing the
// known names ("there is no map named 'Moon' (known: AshenMoor, FrozenHollow, TrainingYard)");
// nothing is recorded then.
std::string SelectByNames(const LoadoutNames& names);

}  // namespace corvel
