/*
 * Keeps the run's tallies and turns them into a Score on request. Between Start and OnDestroy,
 * death and powerup notifications feed the kill count, the applied list and the key string; time
 * and level are read from the timer and PlayerXP only when GetScore runs. AwardPoints passes the
 * total to PointsTracker once, while GetScore may be called repeatedly.
 */
#include "game/battle/score_calculator.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/battle/game_timer.h"
#include "game/battle/points_tracker.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(ScoreCalculator)

std::string PowerupListKey(std::string_view nameKey) {
  // Each five-character "_name" shrinks to one comma, so the result never outgrows the reserved
  // key size. A key without it is copied unchanged, with no comma added.
  static constexpr std::string_view kNamePart = "_name";
  std::string key;
  key.reserve(nameKey.size());
  size_t from = 0;
  for (size_t at = nameKey.find(kNamePart); at != std::string_view::npos;
       at = nameKey.find(kNamePart, from)) {
    key.append(nameKey.substr(from, at - from));
    key.push_back(',');
    from = at + kNamePart.size();
  }
  key.append(nameKey.substr(from));
  return key;
}

void ScoreCalculator::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("gameTimer", gameTimer);
  a.Field("playerXP", playerXP);
}

void ScoreCalculator::Awake() {
  if (!SharedInstance) SharedInstance = this;
  // The run's points are added to the saved total when the battle is left; without a title
  // screen before this battle, nothing has loaded that total yet.
  PointsTracker::LoadProgressIfNeeded();
}

void ScoreCalculator::Start() {
  AddObserver(Handler::Of<&ScoreCalculator::OnDeath>(this), Player::Health::DeathEvent);
  AddObserver(Handler::Of<&ScoreCalculator::OnPowerupApplied>(this), Powerup::AppliedNotifcation);
  // Tells OnDestroy that there are observers to remove; a component destroyed before Start has
  // none.
  _observing = true;
}

void ScoreCalculator::OnDestroy() {
  if (_observing) {
    RemoveObserver(Handler::Of<&ScoreCalculator::OnDeath>(this), Player::Health::DeathEvent);
    RemoveObserver(Handler::Of<&ScoreCalculator::OnPowerupApplied>(this),
                   Powerup::AppliedNotifcation);
    _observing = false;
  }
  if (SharedInstance == this) SharedInstance = nullptr;
}

void ScoreCalculator::OnDeath() { ++_enemiesKilled; }

void ScoreCalculator::OnPowerupApplied(const AnyRef& sender, const AnyRef&) {
  Powerup* powerup = sender.As<Powerup>();
  if (!powerup) return;
  PowerupListKeys += PowerupListKey(powerup->nameStringID.key);
  _appliedPowerups.push_back(powerup);
}

bool ScoreCalculator::AwardPoints() {
  if (_pointsAwarded) return false;
  // Set before the points are added, so a PointsChangedEvent listener that calls back in cannot
  // award them twice.
  _pointsAwarded = true;
  PointsTracker::AddPts(GetScore(0, false).totalScore());
  return true;
}

// Example: 61.2 s, 40 kills and level 4 give 62 + 40 + 300 = 402, since the time rounds up. Level
// 1, also assumed without a playerXP, adds nothing.
Score ScoreCalculator::GetScore(int, bool sendEvent) {
  Score score;
  const GameTimer* timer = gameTimer.Get();
  if (timer) {
    score.timeSurvivedString = timer->TimeToString();
    score.timeSurvivedScore = static_cast<int>(std::ceil(timer->timer));
  } else {
    score.timeSurvivedString = "00:00";
  }
  score.enemiesKilled = _enemiesKilled;
  score.enemiesKilledScore = _enemiesKilled;
  int level = playerXP ? playerXP->level : 1;
  score.levelsEarned = level - 1;
  score.levelsEarnedScore = 100 * level - 100;
  // The run's report to the publisher's analytics goes here once the services bridge exists;
  // the keys reported are the ones gathered since the last report.
  if (sendEvent) PowerupListKeys.clear();
  return score;
}

}  // namespace corvel::Core
