#include "game/battle/run_end_states.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_manager.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/camera_rig.h"
#include "game/battle/pause_controller.h"
#include "game/battle/transition_states.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(PlayerSurvivedState)
ENGINE_REGISTER_COMPONENT(PlayerDeadState)

void RunEndState::Enter() {
  StartStateRoutine(ShowResult());
  AddListeners();
  SetLowPassFilter(true);
}

void RunEndState::Exit() {
  StopStateRoutine();
  RemoveListeners();
  Show(powerupListUI(), false);
  SetLowPassFilter(false);
}

void RunEndState::AddListeners() {
  if (engine::Button* b = retryRunButton()) b->onClick.AddListener(this, [this] { OnRetry(); });
  if (engine::Button* b = quitToTitleButton()) b->onClick.AddListener(this, [this] { OnQuit(); });
}

void RunEndState::RemoveListeners() {
  if (engine::Button* b = retryRunButton()) b->onClick.RemoveListener(this);
  if (engine::Button* b = quitToTitleButton()) b->onClick.RemoveListener(this);
}

void RunEndState::OnRetry() { ChangeState<TransitionToRetryState>(); }

void RunEndState::OnQuit() { ChangeState<TransitionToTitleState>(); }

engine::Routine RunEndState::ShowResult() {
  co_await engine::WaitForSeconds(kResultDelay);
  if (PauseController* pause = pauseController()) pause->Pause();
  if (AudioManager* audio = AudioManager::Instance) audio->FadeOutMusic(kMusicFadeOut);
  Show(hud(), false);
  Show(JoystickPanel(), false);
  PlaySound(survived() ? youSurvivedSFX() : youDiedSFX());
  if (engine::Text* message = runEndMessage()) {
    message->SetText(survived() ? "You survived" : "You died");
  }
  Show(runEndPanel(), true);
  Show(powerupListUI(), true);
}

void PlayerDeadState::Enter() {
  if (CameraRig* rig = playerCameraRig()) rig->SetEnabled(false);
  RunEndState::Enter();
}

}  // namespace corvel::Core
