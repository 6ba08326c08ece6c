/*
 * Takes the player from the result screen to the next scene through one routine, Leave, shared by
 * retry and quit; they differ only in what NextScene returns. The award and save step is static,
 * so the end states can run it without entering a leaving state.
 */
#include "game/battle/transition_states.h"

#include <exception>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/battle/pause_controller.h"
#include "game/battle/points_tracker.h"
#include "game/battle/run_end_states.h"
#include "game/battle/score.h"
#include "game/battle/score_calculator.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/ui/hud/end_screen_uic.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(TransitionToRetryState)
ENGINE_REGISTER_COMPONENT(TransitionToTitleState)

void LeaveBattleState::Enter() { StartStateRoutine(Leave()); }

void LeaveBattleState::Exit() { StopStateRoutine(); }

void LeaveBattleState::AwardAndSave() {
  ScoreCalculator* calculator = ScoreCalculator::SharedInstance;
  if (!calculator) {
    engine::Log::Error("There is no ScoreCalculator; the run awards no points");
    return;
  }
  calculator->AwardPoints();
  // Runs even when the points were awarded earlier, which gives a save that failed before another
  // try.
  PointsTracker::SaveProgress();
}

engine::Routine LeaveBattleState::Leave() {
  if (engine::GameObject* panel = runEndPanel()) {
    if (auto* screen = panel->GetComponent<UI::EndScreenUIC>()) screen->Hide();
  }
  AwardAndSave();
  // The points are saved before this wait, so closing the game during it does not lose them. Real
  // time is needed because the game stays paused until UnPause below.
  co_await engine::WaitForSecondsRealtime(kLeaveDelay);
  if (PauseController* pause = pauseController()) pause->UnPause();
  NotificationCenter::instance().Clean();
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) pooler->ReleaseAll();
  gameObject()->world().LoadScene(NextScene());
}

std::string_view TransitionToTitleState::NextScene() const { return kTitleScene; }

}  // namespace corvel::Core
