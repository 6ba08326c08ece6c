/*
 * Five states that share one pattern: show a panel and bind its buttons on entering, then hide and
 * unbind on leaving. Runes, achievements and powerups use the OpenPanel and ClosePanel helpers,
 * with the state to return to as the template argument. Options and language spell the steps out,
 * since one has two ways on and the other a whole list of buttons.
 */
#include "game/title/panel_states.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/ui/selectable.h"
#include "game/title/loadout_select_state.h"
#include "game/title/main_menu_state.h"
#include "game/ui/menu/panel.h"
#include "game/ui/options/options_setter.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(RuneMenuState)
ENGINE_REGISTER_COMPONENT(OptionsMenuState)
ENGINE_REGISTER_COMPONENT(LangaugeState)
ENGINE_REGISTER_COMPONENT(AchieveMenuState)
ENGINE_REGISTER_COMPONENT(PowerupDisplayMenuState)

namespace {
// Puts the keys' selection on the button when a pad is connected.
void SelectForPad(engine::Button* button) {
  // Without a pad the selection is left alone; a missing button or input system is tolerated.
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (button && input && input->gamepadConnected()) button->Select();
}
}  // namespace

void RuneMenuState::Enter() {
  if (TitleScreenController* c = controller())
    OpenPanel<LoadoutSelectState>(c->runeMenuPanel, c->runeConfirmButton);
}

void RuneMenuState::Exit() {
  // Has to name the same panel and button as Enter, or the binding made there would outlive the
  // state.
  if (TitleScreenController* c = controller()) ClosePanel(c->runeMenuPanel, c->runeConfirmButton);
}

void OptionsMenuState::Enter() {
  TitleScreenController* c = controller();
  if (!c) return;
  Bind(c->optionsBackButton, [this] { ChangeState<TitleMainMenuState>(); });
  // Refreshed before Show, so the panel does not appear with outdated contents.
  if (UI::OptionsSetter* options = c->optionsSetter.Get()) options->Refresh();
  Show(c->optionsMenuPanel);
  SelectForPad(c->optionsBackButton.Get());
  Bind(c->languageButton, [this] { ChangeState<LangaugeState>(); });
}

void OptionsMenuState::Exit() {
  if (TitleScreenController* c = controller()) {
    Unbind(c->optionsBackButton);
    Hide(c->optionsMenuPanel);
    Unbind(c->languageButton);
  }
}

void LangaugeState::Enter() {
  TitleScreenController* c = controller();
  if (!c) return;
  for (const engine::Ref<engine::Button>& button : c->changeLanguageButtons) {
    // The handler only changes state and is the same for the whole list, whichever language the
    // button stands for.
    Bind(button, [this] { ChangeState<TitleMainMenuState>(); });
  }
  Show(c->languageMenuPanel);
  // Options opened over the title, so it is still up at this point. Exit does not restore it; the
  // main menu shows it again after its own delay.
  Hide(c->titlePanel);
  // front() on an empty vector is undefined, so the list is checked first.
  if (!c->changeLanguageButtons.empty()) SelectForPad(c->changeLanguageButtons.front().Get());
}

void LangaugeState::Exit() {
  if (TitleScreenController* c = controller()) {
    for (const engine::Ref<engine::Button>& button : c->changeLanguageButtons) Unbind(button);
    Hide(c->languageMenuPanel);
  }
}

void AchieveMenuState::Enter() {
  if (TitleScreenController* c = controller())
    OpenPanel<TitleMainMenuState>(c->achievePanel, c->achieveCloseButton);
}

void AchieveMenuState::Exit() {
  if (TitleScreenController* c = controller()) ClosePanel(c->achievePanel, c->achieveCloseButton);
}

void PowerupDisplayMenuState::Enter() {
  // The main menu hid the title on the way here and shows it again once the close button leads
  // back.
  if (TitleScreenController* c = controller())
    OpenPanel<TitleMainMenuState>(c->powerupPanel, c->powerupCloseButton);
}

void PowerupDisplayMenuState::Exit() {
  if (TitleScreenController* c = controller()) ClosePanel(c->powerupPanel, c->powerupCloseButton);
}

}  // namespace corvel::TitleScreen
