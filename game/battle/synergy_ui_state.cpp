/*
 * Shows the synergies panel while this state is active and hides it again on the way out, with the
 * back button wired only in between. Enter and Exit mirror each other, and a click on the button
 * runs OnBack, which switches to PauseState.
 */
#include "game/battle/synergy_ui_state.h"

#include "engine/data/type_registry.h"
#include "engine/ui/selectable.h"
#include "game/battle/menu_states.h"
#include "game/battle/pause_state.h"
#include "game/ui/menu/panel.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(SynergyUIState)

void SynergyUIState::Enter() {
  if (BattleMenus* menus = BattleMenus::Instance) {
    if (UI::Panel* panel = menus->synergiesUIPanel.Get()) panel->Show();
  }
  AddListeners();
}

void SynergyUIState::Exit() {
  if (BattleMenus* menus = BattleMenus::Instance) {
    if (UI::Panel* panel = menus->synergiesUIPanel.Get()) panel->Hide();
  }
  RemoveListeners();
}

void SynergyUIState::AddListeners() {
  BattleMenus* menus = BattleMenus::Instance;
  // With no menus or no button nothing is wired and nothing is logged. Passing this as the key
  // lets RemoveListener(this) find the listener again.
  if (engine::Button* back = menus ? menus->synergiesUIBackButton.Get() : nullptr)
    back->onClick.AddListener(this, [this] { OnBack(); });
}

void SynergyUIState::RemoveListeners() {
  BattleMenus* menus = BattleMenus::Instance;
  if (engine::Button* back = menus ? menus->synergiesUIBackButton.Get() : nullptr)
    back->onClick.RemoveListener(this);
}

void SynergyUIState::OnBack() { ChangeState<PauseState>(); }

}  // namespace corvel::Core
