#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/battle/score.h"
#include "game/core/any_ref.h"

namespace engine {
class Archive;
}

namespace corvel {
class Powerup;
}

namespace corvel::Player {
class PlayerXP;
}

namespace corvel::Core {

class GameTimer;

// Counts the run's kills and the powerups taken, and turns the run into a Score.
class ScoreCalculator : public engine::Component {
  ENGINE_COMPONENT(ScoreCalculator, engine::Component)
 public:
  static inline ScoreCalculator* SharedInstance = nullptr;

  engine::Ref<GameTimer> gameTimer;
  engine::Ref<Player::PlayerXP> playerXP;
  // The name keys of the powerups taken since the last reported score, "_name" turned into ",".
  std::string PowerupListKeys;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // result: 1 for a victory, 0 otherwise. With sendEvent the run is reported and
  // PowerupListKeys starts again.
  Score GetScore(int result, bool sendEvent);

  // Adds the run's score to the points total, once a run: on the result screen's buttons, or when
  // the game closes or goes to the background on it, whichever comes first. False when the run's
  // points were awarded already.
  bool AwardPoints();

  int enemiesKilled() const { return _enemiesKilled; }
  // Every powerup applied in the run, in order (a powerup taken twice is listed twice).
  const std::vector<Powerup*>& appliedPowerups() const { return _appliedPowerups; }

 private:
  void OnDeath();
  void OnPowerupApplied(const AnyRef& sender, const AnyRef& e);

  int _enemiesKilled = 0;
  std::vector<Powerup*> _appliedPowerups;
  bool _observing = false;
  bool _pointsAwarded = false;
};

// "pu_split_name" -> "pu_split,": every "_name" becomes ",".
std::string PowerupListKey(std::string_view nameKey);

}  // namespace corvel::Core
