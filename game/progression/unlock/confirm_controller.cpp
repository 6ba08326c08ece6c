/*
 * Asks one question at a time and runs the action that matches the button pressed. Show stores
 * both actions and the current selection before it opens the panel; either button then leads to
 * Answer, which closes the panel, restores the selection and runs its action. Other code reaches
 * the dialog through Instance, which is set in Awake.
 */
#include "game/progression/unlock/confirm_controller.h"

#include <utility>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/localisation/localization_system.h"
#include "game/ui/menu/panel.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(ConfirmController)

void ConfirmController::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("panel", panel);
  a.Field("tipTMP", tipTMP);
  a.Field("confirmButton", confirmButton);
  a.Field("cancelButton", cancelButton);
}

void ConfirmController::Awake() {
  Instance = this;
  if (engine::Button* b = confirmButton.Get()) b->onClick.AddListener(this, [this] { Confirm(); });
  if (engine::Button* b = cancelButton.Get()) b->onClick.AddListener(this, [this] { Cancel(); });
}

void ConfirmController::OnDestroy() {
  // A dialog that woke later may have taken Instance over, and the older one going away must not
  // clear it.
  if (Instance == this) Instance = nullptr;
  if (engine::Button* b = confirmButton.Get()) b->onClick.RemoveListener(this);
  if (engine::Button* b = cancelButton.Get()) b->onClick.RemoveListener(this);
}

void ConfirmController::Show(std::string_view tip, std::function<void()> confirm,
                             std::function<void()> cancel) {
  if (engine::Text* text = tipTMP.Get()) text->SetText(LocalizationSystem::GetLocalizedValue(tip));
  confirmAction = std::move(confirm);
  cancelAction = std::move(cancel);
  engine::EventSystem* events = engine::EventSystem::current();
  _selectedBefore = events ? events->currentSelectedGameObject() : nullptr;
  if (UI::Panel* p = panel.Get()) p->Show();
}

bool ConfirmController::shown() const {
  const UI::Panel* p = panel.Get();
  return p && p->shown();
}

void ConfirmController::Answer(std::function<void()>& action) {
  if (UI::Panel* p = panel.Get()) p->Hide();
  engine::EventSystem* events = engine::EventSystem::current();
  if (events) events->SetSelectedGameObject(_selectedBefore.Get());
  _selectedBefore = nullptr;
  // Moved to a local first because `action` refers to one of the two members cleared next. Running
  // it last lets an answer that calls Show keep its new actions instead of having them wiped here.
  std::function<void()> run = std::move(action);
  confirmAction = nullptr;
  cancelAction = nullptr;
  if (run) run();
}

}  // namespace corvel
