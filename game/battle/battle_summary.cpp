/*
 * Turns the figures of a battle into JSON: the summary of the battle in progress and the entry for
 * a run that has ended. RunPeaks clears the shared RunRecord when it wakes and raises its peaks on
 * each Update, and the summary reads them later. Both BattleSummary and EndedRun first ask
 * EnteredBattle for a battle to report on, then share AddRunFigures, so the figures common to both
 * are computed the same way. The run's result is read from RunRecord, where this code does no more
 * than reset it.
 */
#include "game/battle/battle_summary.h"

#include <algorithm>
#include <string>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/battle/game_controller.h"
#include "game/battle/game_timer.h"
#include "game/battle/points_tracker.h"
#include "game/battle/score.h"
#include "game/battle/score_calculator.h"
#include "game/combat/projectiles/projectile.h"
#include "game/core/object_pooler.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/player_controller.h"
#include "game/player/player_xp.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/loadout/map_initializer.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(RunPeaks)

namespace {

const char* ResultName(RunResult result) {
  // There is no default label, so a compiler can warn when a new result is added without a name
  // here.
  switch (result) {
    case RunResult::Survived: return "survived";
    case RunResult::Died: return "died";
    case RunResult::Running: break;
  }
  return "running";
}

// The battle's controller once it has entered a state, else none.
GameController* EnteredBattle() {
  GameController* controller = engine::World::HasCurrent()
                                   ? engine::World::Current().FindFirstOfType<GameController>()
                                   : nullptr;
  // A controller that has no state yet counts as no battle. GameController enters its first state
  // in Start, so this also covers the time between its Awake and Start.
  return controller && controller->CurrentState() ? controller : nullptr;
}

// The run's result, time, kills, level and, once it has ended, its score.
void AddRunFigures(nlohmann::ordered_json& out) {
  out["result"] = ResultName(RunRecord::result);
  const GameTimer* timer = GameTimer::SharedInstance;
  // Each source may be absent, and the fallbacks then describe a run that has just begun: "00:00",
  // 0 kills, level 1.
  out["timeSurvived"] = timer ? timer->TimeToString() : "00:00";
  ScoreCalculator* calculator = ScoreCalculator::SharedInstance;
  out["kills"] = calculator ? calculator->enemiesKilled() : 0;
  const Player::PlayerXP* xp = calculator ? calculator->playerXP.Get() : nullptr;
  out["level"] = xp ? xp->level : 1;
  // The key is left out while the run goes on. GetScore receives 1 for a survived run and 0 for a
  // lost one.
  if (calculator && RunRecord::result != RunResult::Running) {
    out["score"] =
        calculator->GetScore(RunRecord::result == RunResult::Survived ? 1 : 0, false).totalScore();
  }
}

template <class Asset>
nlohmann::ordered_json AssetName(const Asset* asset) {
  // A missing asset becomes a JSON null, so its key still appears in the entry.
  return asset ? nlohmann::ordered_json(asset->name()) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// The record is static and outlives the scene, so without this reset a new battle would start from
// the peaks and result of the previous one.
void RunPeaks::Awake() { RunRecord::Reset(); }

void RunPeaks::Update() {
  // A peak can only rise: samples of 12, 30 and 7 leave 30. Whatever appears and vanishes between
  // two Updates is not counted.
  RunRecord::peakMonsters = std::max(RunRecord::peakMonsters, MonstersAlive());
  RunRecord::peakBullets = std::max(RunRecord::peakBullets, BulletsAlive());
}

int RunPeaks::MonstersAlive() {
  const ObjectPooler* pooler = ObjectPooler::SharedInstance;
  if (!pooler) return 0;
  int alive = 0;
  for (const ObjectPooler::Pool* pool : pooler->MonsterPoolList()) alive += pool->countActive();
  return alive;
}

int RunPeaks::BulletsAlive() {
  const ObjectPooler* pooler = ObjectPooler::SharedInstance;
  if (!pooler) return 0;
  // The tags are collected once and reused. The separate flag is needed because an empty list is a
  // valid outcome, and testing the list alone would repeat the search on each frame. It stays
  // false while there is no pooler, so the search waits for one.
  if (!_bulletTagsFound) {
    for (const ObjectPoolItem& item : pooler->itemsToPool) {
      const engine::GameObject* original = item.objectToPool.Get();
      if (original && original->GetComponent<Projectile>()) _bulletTags.push_back(item.tag);
    }
    _bulletTagsFound = true;
  }
  int alive = 0;
  for (const std::string& tag : _bulletTags) alive += pooler->GetPoolActiveCount(tag);
  return alive;
}

const CharacterData* PlayedHero() {
  if (Loadout::CharacterSelection) return Loadout::CharacterSelection;
  const Player::PlayerController* hero = Player::PlayerController::Instance;
  return hero ? hero->loadedCharacter.Get() : nullptr;
}

const Player::GunData* PlayedGun(const engine::World& world) {
  if (Loadout::GunSelection) return Loadout::GunSelection;
  const auto* gun = world.FindFirstOfType<Player::Gun>();
  return gun ? gun->gunData() : nullptr;
}

const MapData* PlayedMap(const engine::World& world) {
  const auto* initializer = world.FindFirstOfType<MapInitializer>();
  // The order differs from the hero and the gun: an initializer in the world answers first, and
  // the selected map is read only when there is none.
  return initializer ? initializer->map() : SelectedMap::MapData;
}

void BattleSummary(nlohmann::ordered_json& summary) {
  GameController* controller = EnteredBattle();
  if (!controller) {
    summary["state"] = nullptr;
    // The total lives between battles, so the title has it too.
    summary["points"] = PointsTracker::pts();
    return;
  }
  summary["state"] = std::string(controller->CurrentStateName());
  AddRunFigures(summary);
  ScoreCalculator* calculator = ScoreCalculator::SharedInstance;
  summary["points"] = PointsTracker::pts();
  summary["peakMonsters"] = RunRecord::peakMonsters;
  summary["peakBullets"] = RunRecord::peakBullets;
  // Created as an array up front, so a battle without a calculator or powerups writes [] and not
  // null.
  nlohmann::ordered_json powerups = nlohmann::ordered_json::array();
  if (calculator) {
    for (const Powerup* powerup : calculator->appliedPowerups()) {
      powerups.push_back(powerup->name());
    }
  }
  summary["powerups"] = std::move(powerups);
}

bool EndedRun(nlohmann::ordered_json& run) {
  GameController* controller = EnteredBattle();
  // On false, run is left untouched. On true, its former content is replaced by a new object.
  if (!controller || RunRecord::result == RunResult::Running) return false;
  const engine::World& world = controller->gameObject()->world();
  run = nlohmann::ordered_json::object();
  run["hero"] = AssetName(PlayedHero());
  run["gun"] = AssetName(PlayedGun(world));
  run["map"] = AssetName(PlayedMap(world));
  run["difficulty"] = Loadout::difficultyLevel;
  AddRunFigures(run);
  return true;
}

}  // namespace corvel::Core
