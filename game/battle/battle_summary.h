#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/component.h"

namespace engine {
class World;
}

namespace corvel {
class CharacterData;
class MapData;
namespace Player {
class GunData;
}
}  // namespace corvel

namespace corvel::Core {

// How the current (or last) run ended.
enum class RunResult { Running, Survived, Died };

// Figures of the battle that no single object keeps: the result and the peaks.
struct RunRecord {
  static inline RunResult result = RunResult::Running;
  static inline int peakMonsters = 0;
  static inline int peakBullets = 0;

  static void Reset() {
    result = RunResult::Running;
    peakMonsters = 0;
    peakBullets = 0;
  }
};

// Samples the monsters and bullets alive once a frame for the peaks; a battle starts the record
// afresh when it is created.
class RunPeaks : public engine::Component {
  ENGINE_COMPONENT(RunPeaks, engine::Component)
 public:
  void Fields(engine::Archive& a) override { Super::Fields(a); }
  void Awake() override;
  void Update() override;

  // Taken monsters in the monster pools, and taken objects of the authored projectile pools.
  static int MonstersAlive();
  int BulletsAlive();

 private:
  // The pooler's authored pools whose template is a projectile, found on the first sample.
  std::vector<std::string> _bulletTags;
  bool _bulletTagsFound = false;
};

// The hero, gun and map the battle plays (the gun and map found in `world`): the loadout's
// choices, else the scene's defaults; none where the battle lacks the piece.
const CharacterData* PlayedHero();
const Player::GunData* PlayedGun(const engine::World& world);
const MapData* PlayedMap(const engine::World& world);

// Adds the battle's part of the run summary: "state" (the battle's current state, or null),
// then, with a battle: "result", "timeSurvived", "kills", "level", "score" (once the run has
// ended), "points", "peakMonsters", "peakBullets" and "powerups"; without one "points" alone. No
// wall-clock figures, so equal headless runs write equal summaries.
void BattleSummary(nlohmann::ordered_json& summary);

// When the current battle's run has ended, fills `run` with its entry in the summary's list of
// runs: "hero", "gun", "map" (asset names, null where unknown), "difficulty", "result",
// "timeSurvived", "kills", "level" and "score", and returns true.
bool EndedRun(nlohmann::ordered_json& run);

}  // namespace corvel::Core
