/*
 * Opens the eyes, waits, then shows the menu and binds its four buttons; Exit undoes the routine,
 * the menu panel and the bindings. The title panel is handled apart: Exit leaves it shown, and the
 * handlers that replace the whole screen remove it through HideMenu.
 */
#include "game/title/main_menu_state.h"

#include "engine/data/type_registry.h"
#include "engine/render/screen.h"
#include "game/title/loadout_select_state.h"
#include "game/title/panel_states.h"
#include "game/ui/menu/panel.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(TitleMainMenuState)

void TitleMainMenuState::Enter() {
  engine::Screen::SetCursorVisible(true);
  StartStateRoutine(OpenMenu());
}

engine::Routine TitleMainMenuState::OpenMenu() {
  OpenEyes(true);
  co_await engine::WaitForSeconds(kShowDelay);
  TitleScreenController* c = controller();
  if (!c) co_return;
  Show(c->titlePanel);
  Show(c->mainMenuPanel);
  // Bound only after the wait, so no press reaches these handlers before the panels are shown.
  Bind(c->startButton, [this] { OnPlay(); });
  Bind(c->optionsButton, [this] { OnOptions(); });
  Bind(c->achieveButton, [this] { OnAchievements(); });
  Bind(c->powerupButton, [this] { OnPowerups(); });
}

void TitleMainMenuState::Exit() {
  // Without this, leaving within the 0.3 s would let OpenMenu show the panels and bind the buttons
  // after the cleanup below.
  StopStateRoutine();
  TitleScreenController* c = controller();
  if (!c) return;
  Hide(c->mainMenuPanel);
  Unbind(c->startButton);
  Unbind(c->optionsButton);
  Unbind(c->achieveButton);
  Unbind(c->powerupButton);
}

void TitleMainMenuState::OnPlay() {
  ChangeState<LoadoutSelectState>();
  HideMenu();
}

// The options panel opens over the title, which stays.
void TitleMainMenuState::OnOptions() { ChangeState<OptionsMenuState>(); }

void TitleMainMenuState::OnAchievements() {
  ChangeState<AchieveMenuState>();
  HideMenu();
}

void TitleMainMenuState::OnPowerups() {
  ChangeState<PowerupDisplayMenuState>();
  HideMenu();
}

void TitleMainMenuState::HideMenu() {
  if (TitleScreenController* c = controller()) Hide(c->titlePanel);
  OpenEyes(false);
}

}  // namespace corvel::TitleScreen
