#pragma once

#include <string>

namespace corvel::Core {

// One run's result as the end screen shows it and the points it is worth.
struct Score {
  std::string timeSurvivedString;  // "mm:ss"
  int timeSurvivedScore = 0;
  int enemiesKilled = 0;
  int enemiesKilledScore = 0;
  int levelsEarned = 0;
  int levelsEarnedScore = 0;

  int totalScore() const { return timeSurvivedScore + enemiesKilledScore + levelsEarnedScore; }
};

}  // namespace corvel::Core
