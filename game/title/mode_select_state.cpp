/*
 * Shows the map panel, refreshes its texts and binds Start and Back for as long as the state
 * lasts. Start records the highlighted map and moves on to loading; Back returns to the loadout.
 */
#include "game/title/mode_select_state.h"

#include "engine/data/type_registry.h"
#include "game/progression/loadout/loadout.h"
#include "game/title/difficulty_controller.h"
#include "game/title/loadout_select_state.h"
#include "game/title/wait_to_load_state.h"
#include "game/ui/menu/loadout_menus.h"
#include "game/ui/menu/panel.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(ModeSelectState)

void ModeSelectState::Enter() {
  TitleScreenController* c = controller();
  if (!c) return;
  Show(c->modeSelectPanel);
  if (UI::GameModeMenu* maps = c->modeSelectMenu.Get()) {
    maps->RefreshDescription();
    maps->RefreshToggleData();
  }
  if (DifficultyController* difficulty = c->difficultyController.Get()) difficulty->RefreshText();
  Bind(c->modeSelectStartButton, [this] { OnStart(); });
  Bind(c->modeSelectBackButton, [this] { OnBack(); });
}

void ModeSelectState::Exit() {
  TitleScreenController* c = controller();
  if (!c) return;
  Hide(c->modeSelectPanel);
  Unbind(c->modeSelectStartButton);
  Unbind(c->modeSelectBackButton);
}

void ModeSelectState::OnStart() {
  TitleScreenController* c = controller();
  if (!c) return;
  // Stored ahead of the state change, so the choice is settled before the loading state is
  // entered. Without a menu, MapData keeps its earlier value.
  if (UI::GameModeMenu* maps = c->modeSelectMenu.Get()) SelectedMap::MapData = maps->toggledData();
  ChangeState<WaitToLoadIntoBattleState>();
  // The loadout panel has stayed up behind this one and Exit hides only the mode panel, so Start
  // has to remove it too.
  Hide(c->selectPanel);
}

void ModeSelectState::OnBack() { ChangeState<LoadoutSelectState>(); }

}  // namespace corvel::TitleScreen
