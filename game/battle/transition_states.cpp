#include "game/battle/transition_states.h"

#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/battle/pause_controller.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(TransitionToRetryState)
ENGINE_REGISTER_COMPONENT(TransitionToTitleState)

void LeaveBattleState::Enter() { StartStateRoutine(Leave()); }

void LeaveBattleState::Exit() { StopStateRoutine(); }

engine::Routine LeaveBattleState::Leave() {
  Show(runEndPanel(), false);
  co_await engine::WaitForSecondsRealtime(kLeaveDelay);
  if (PauseController* pause = pauseController()) pause->UnPause();
  NotificationCenter::instance().Clean();
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) pooler->ReleaseAll();
  LoadNextScene();
}

void LeaveBattleState::LoadNextScene() { gameObject()->world().LoadScene(kBattleScene); }

void TransitionToTitleState::LoadNextScene() {
  if (engine::Content::Instance().HasScene(kTitleScene)) {
    gameObject()->world().LoadScene(kTitleScene);
    return;
  }
  engine::Log::Info("There is no title screen to return to; the game quits");
  gameObject()->world().Quit();
}

}  // namespace corvel::Core
