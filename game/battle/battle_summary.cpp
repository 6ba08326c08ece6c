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
#include "game/player/player_xp.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(RunPeaks)

namespace {

const char* ResultName(RunResult result) {
  switch (result) {
    case RunResult::Survived: return "survived";
    case RunResult::Died: return "died";
    case RunResult::Running: break;
  }
  return "running";
}

}  // namespace

void RunPeaks::Awake() { RunRecord::Reset(); }

void RunPeaks::Update() {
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

void BattleSummary(nlohmann::ordered_json& summary) {
  GameController* controller = engine::World::HasCurrent()
                                   ? engine::World::Current().FindFirstOfType<GameController>()
                                   : nullptr;
  if (!controller || !controller->CurrentState()) {
    summary["state"] = nullptr;
    return;
  }
  summary["state"] = std::string(controller->CurrentStateName());
  summary["result"] = ResultName(RunRecord::result);
  const GameTimer* timer = GameTimer::SharedInstance;
  summary["timeSurvived"] = timer ? timer->TimeToString() : "00:00";
  ScoreCalculator* calculator = ScoreCalculator::SharedInstance;
  summary["kills"] = calculator ? calculator->enemiesKilled() : 0;
  const Player::PlayerXP* xp = calculator ? calculator->playerXP.Get() : nullptr;
  summary["level"] = xp ? xp->level : 1;
  if (calculator && RunRecord::result != RunResult::Running) {
    summary["score"] =
        calculator->GetScore(RunRecord::result == RunResult::Survived ? 1 : 0, false).totalScore();
  }
  summary["points"] = PointsTracker::pts();
  summary["peakMonsters"] = RunRecord::peakMonsters;
  summary["peakBullets"] = RunRecord::peakBullets;
  nlohmann::ordered_json powerups = nlohmann::ordered_json::array();
  if (calculator) {
    for (const Powerup* powerup : calculator->appliedPowerups()) {
      powerups.push_back(powerup->name());
    }
  }
  summary["powerups"] = std::move(powerups);
}

}  // namespace corvel::Core
