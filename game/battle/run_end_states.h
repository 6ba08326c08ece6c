#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/time/routine.h"
#include "engine/tween/easing.h"
#include "game/battle/battle_summary.h"
#include "game/battle/game_state.h"
#include "game/progression/achieve/achieve_type.h"

namespace corvel {
class CharacterData;
class MapData;
}  // namespace corvel

namespace corvel::Player {
class GunData;
}

namespace corvel::UI {
class EndScreenUIC;
}

namespace corvel::Core {

class GameTimer;
struct Score;

// What a survived run did, as the achievements judge it.
struct VictoryFacts {
  bool usedShooting = false;
  bool usedManualShooting = false;
  bool hitless = false;
  int maxHP = 0;
  int summonCount = 0;
  int difficultyLevel = 0;
  std::string_view heroName;  // the hero data asset's name
  std::string_view gunName;   // the gun data asset's name
};

// The achievements a survived run earns, in the order they are awarded.
void EarnedAchievements(const VictoryFacts& facts, std::vector<AchieveType>& out);

// The end of a run: the closing sequence, then the result screen with its two ways out.
class RunEndState : public GameState {
  ENGINE_COMPONENT(RunEndState, GameState)
 public:
  static constexpr float kMusicFadeOut = 0.5f;

  void Enter() override;
  void Exit() override;
  // Closing the game, or its going to the background where a phone may end it unseen, on the end
  // screen awards the run's points and saves them, as leaving by a button would.
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

  void OnRetry();
  void OnQuit();

  // The result screen: on the run-end panel.
  UI::EndScreenUIC* endScreenUIC() const;

 protected:
  void AddListeners() override;
  void RemoveListeners() override;
  // The closing sequence, started on entering.
  virtual engine::Routine Sequence() = 0;
  virtual RunResult Result() const = 0;
  // Hides the HUD, scores the run and shows the result screen.
  void ShowResult(bool survived);
  static void StopTimer();
  // Scales the vision around the hero (scaled time).
  void TweenFog(engine::Vec3 scale, float seconds, engine::Ease ease);
};

// The time limit was reached: every monster left dies, the score shows, and a cleared
// difficulty may unlock the next one and achievements.
class PlayerSurvivedState : public RunEndState {
  ENGINE_COMPONENT(PlayerSurvivedState, RunEndState)
 public:
  static constexpr std::string_view kSweptTag = "Enemy";

 protected:
  engine::Routine Sequence() override;
  RunResult Result() const override { return RunResult::Survived; }

 private:
  void KillRemainingMonsters();
  void Flash(int mode);
  // Unless the map disables it: the cleared difficulty and the achievements, into the progress.
  void AwardClear();
  VictoryFacts GatherFacts() const;

  std::vector<engine::GameObject*> _monsters;
  std::vector<AchieveType> _achievements;
};

// The hero died (or gave up): the monsters flee, the vision closes, and the score shows.
class PlayerDeadState : public RunEndState {
  ENGINE_COMPONENT(PlayerDeadState, RunEndState)
 public:
  void Enter() override;

 protected:
  engine::Routine Sequence() override;
  RunResult Result() const override { return RunResult::Died; }
};

}  // namespace corvel::Core
