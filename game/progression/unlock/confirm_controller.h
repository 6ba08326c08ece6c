#pragma once

#include <functional>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace corvel {

namespace UI {
class Panel;
}

// The scene's one yes-or-no dialog: a question, a confirm and a cancel button. The panel's
// selection scope lets keys and pads answer it, and its cancel button takes Escape and B.
class ConfirmController : public engine::Component {
  ENGINE_COMPONENT(ConfirmController, engine::Component)
 public:
  // The scene's dialog while it exists.
  static inline ConfirmController* Instance = nullptr;

  engine::Ref<UI::Panel> panel;
  engine::Ref<engine::Text> tipTMP;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // Asks the question of the localisation key `tip`; either action may be empty.
  void Show(std::string_view tip, std::function<void()> confirm, std::function<void()> cancel = {});
  bool shown() const;

  void Confirm() { Answer(confirmAction); }
  void Cancel() { Answer(cancelAction); }

 private:
  // Hides the dialog and gives the selection back before running the answer, so an answer may
  // ask again.
  void Answer(std::function<void()>& action);

  std::function<void()> confirmAction;
  std::function<void()> cancelAction;
  // What was selected when the dialog opened: the answer hands the selection back to it, so the
  // screen below does not fall back to its first control.
  engine::Ref<engine::GameObject> _selectedBefore;
};

}  // namespace corvel
