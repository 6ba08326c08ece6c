/*
 * Starts the delayed battle load, the loading display and the music fade together on entry.
 * Leaving the state stops the routine, so a load still waiting out its delay is dropped.
 */
#include "game/title/wait_to_load_state.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/audio/audio_manager.h"
#include "game/title/loading_ui.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(WaitToLoadIntoBattleState)

void WaitToLoadIntoBattleState::Enter() {
  StartStateRoutine(LoadBattle());
  if (TitleScreenController* c = controller()) {
    if (LoadingUI* loading = c->loadingUI.Get()) loading->StartLoading();
  }
  if (AudioManager* audio = AudioManager::Instance) audio->FadeOutMusic(kMusicFadeOut);
}

void WaitToLoadIntoBattleState::Exit() { StopStateRoutine(); }

engine::Routine WaitToLoadIntoBattleState::LoadBattle() {
  // The delay matches kMusicFadeOut; a shorter one would ask for the battle while the music is
  // still fading.
  co_await engine::WaitForSeconds(kLoadDelay);
  gameObject()->world().LoadSceneAsync(kBattleScene);
}

}  // namespace corvel::TitleScreen
