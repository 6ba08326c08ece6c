#include "game/battle/pause_state.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"
#include "game/battle/combat_state.h"
#include "game/battle/pause_controller.h"
#include "game/battle/synergy_ui_state.h"
#include "game/player/health.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(PauseState)
ENGINE_REGISTER_COMPONENT(OptionsState)

void PauseState::Enter() {
  // Coming back from the options pauses again; the pause is a flag and not a count, so a single
  // UnPause still resumes.
  if (PauseController* pause = pauseController()) pause->Pause();
  SetLowPassFilter(true);
  Show(pauseMenu(), true);
  Show(powerupListUI(), true);
  AddListeners();
}

void PauseState::Exit() {
  Show(pauseMenu(), false);
  RemoveListeners();
}

void PauseState::AddListeners() {
  if (engine::Button* b = pauseResumeButton()) b->onClick.AddListener(this, [this] { OnResume(); });
  if (engine::Button* b = optionsButton()) b->onClick.AddListener(this, [this] { OnOptions(); });
  if (engine::Button* b = synergiesButton())
    b->onClick.AddListener(this, [this] { OnSynergies(); });
  if (engine::Button* b = giveupButton()) b->onClick.AddListener(this, [this] { OnGiveUp(); });
  // The key that paused resumes.
  ListenToPauseKey([this] { OnResume(); });
}

void PauseState::RemoveListeners() {
  for (engine::Button* b :
       {pauseResumeButton(), optionsButton(), synergiesButton(), giveupButton()}) {
    if (b) b->onClick.RemoveListener(this);
  }
  StopListeningToPauseKey();
}

void PauseState::ResumePlay() {
  if (PauseController* pause = pauseController()) pause->UnPause();
  Show(powerupListUI(), false);
  SetLowPassFilter(false);
}

void PauseState::OnResume() {
  // The state change alone leaves the clock stopped, so ResumePlay has to follow it.
  ChangeState<CombatState>();
  ResumePlay();
}

void PauseState::OnOptions() { ChangeState<OptionsState>(); }

void PauseState::OnSynergies() { ChangeState<SynergyUIState>(); }

// The surrender is a death but not a kill: the hero dies without posting the death
// notification, so nothing counts it as a monster killed or reacts to it as one. Combat,
// entered first, hears onDeath and moves on to the defeat.
void PauseState::OnGiveUp() {
  ChangeState<CombatState>();
  if (Health* health = playerHealth()) health->AutoKill(false);
  // Runs even when no Health was found; otherwise the fight would stay frozen.
  ResumePlay();
}

void OptionsState::Enter() {
  Show(optionsMenu(), true);
  AddListeners();
}

void OptionsState::Exit() {
  Show(optionsMenu(), false);
  RemoveListeners();
}

void OptionsState::AddListeners() {
  if (engine::Button* b = optionsBackButton()) b->onClick.AddListener(this, [this] { OnBack(); });
}

void OptionsState::RemoveListeners() {
  if (engine::Button* b = optionsBackButton()) b->onClick.RemoveListener(this);
}

void OptionsState::OnBack() { ChangeState<PauseState>(); }

}  // namespace corvel::Core
