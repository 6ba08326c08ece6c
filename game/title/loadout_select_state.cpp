/*
 * Binds the loadout's three buttons at once on entering but shows the panel from a delayed
 * routine. Leaving stops the routine, removes the bindings and saves. Exit does not touch the
 * panel itself, because the mode and rune screens open over it; the handlers that need it changed
 * do so themselves.
 */
#include "game/title/loadout_select_state.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/progression/save/save_system.h"
#include "game/title/main_menu_state.h"
#include "game/title/mode_select_state.h"
#include "game/title/panel_states.h"
#include "game/ui/menu/loadout_menus.h"
#include "game/ui/menu/panel.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(LoadoutSelectState)

void LoadoutSelectState::Enter() {
  StartStateRoutine(ShowPanel());
  TitleScreenController* c = controller();
  if (!c) return;
  if (UI::CharacterMenu* heroes = c->characterSelectMenu.Get()) heroes->RefreshDescription();
  if (UI::GunMenu* guns = c->gunSelectMenu.Get()) guns->RefreshDescription();
  Bind(c->loadoutPlayButton, [this] { OnPlay(); });
  Bind(c->loadoutBackButton, [this] { OnBack(); });
  Bind(c->runesButton, [this] { OnRunes(); });
  if (engine::GameObject* cursor = c->gamepadCursor.Get()) cursor->SetActive(true);
}

engine::Routine LoadoutSelectState::ShowPanel() {
  co_await engine::WaitForSeconds(kShowDelay);
  // The controller is fetched again after the wait rather than carried across it, and its absence
  // just leaves the panel as it was.
  if (TitleScreenController* c = controller()) Show(c->selectPanel);
}

void LoadoutSelectState::Exit() {
  // Leaving within the 0.2 s would otherwise let ShowPanel bring the panel up over the state that
  // follows.
  StopStateRoutine();
  if (TitleScreenController* c = controller()) {
    Unbind(c->loadoutPlayButton);
    Unbind(c->loadoutBackButton);
    Unbind(c->runesButton);
    if (engine::GameObject* cursor = c->gamepadCursor.Get()) cursor->SetActive(false);
  }
  // The controller puts the screens' progress into the record as it is saved.
  SaveSystem::Save();
}

// The entries chose the hero and gun as they were pressed; the mode panel opens over this one.
void LoadoutSelectState::OnPlay() { ChangeState<ModeSelectState>(); }

void LoadoutSelectState::OnBack() {
  ChangeState<TitleMainMenuState>();
  // Going back to the main menu is the one way out of here that takes the panel off the screen.
  if (TitleScreenController* c = controller()) Hide(c->selectPanel);
}

void LoadoutSelectState::OnRunes() {
  ChangeState<RuneMenuState>();
  if (TitleScreenController* c = controller()) {
    // The panel stays visible behind the runes but must not react to presses meant for them.
    if (UI::Panel* panel = c->selectPanel.Get()) panel->SetInteractable(false);
  }
}

}  // namespace corvel::TitleScreen
