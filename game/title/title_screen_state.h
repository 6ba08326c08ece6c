#pragma once

#include <functional>
#include "engine/object/object.h"

#include "game/core/state.h"
#include "game/title/title_screen_controller.h"

namespace engine {
class Button;
}

namespace corvel::TitleScreen {

// Base of the title states: finds its TitleScreenController when created; a state reads the
// scene's pieces through controller().
class TitleScreenState : public State {
  ENGINE_COMPONENT(TitleScreenState, State)
 public:
  void Awake() override;

  engine::Ref<TitleScreenController> owner;

 protected:
  // Null (after Awake has logged why) when the state sits on no controller.
  TitleScreenController* controller() const { return owner.Get(); }

  template <class T>
  void ChangeState() {
    if (TitleScreenController* machine = controller()) machine->ChangeState<T>();
  }
  template <class T>
  void ChangeStateFromRoutine() {
    LeaveFromRoutine([this] { ChangeState<T>(); });
  }

  // Calls `onClick` at each press of the button until Unbind; nothing without a button.
  void Bind(const engine::Ref<engine::Button>& button, std::function<void()> onClick);
  void Unbind(const engine::Ref<engine::Button>& button);
  static void Show(const engine::Ref<UI::Panel>& panel);
  static void Hide(const engine::Ref<UI::Panel>& panel);
  // Shows the panel and has the button lead to state T.
  template <class T>
  void OpenPanel(const engine::Ref<UI::Panel>& panel, const engine::Ref<engine::Button>& button) {
    Show(panel);
    Bind(button, [this] { ChangeState<T>(); });
  }
  void ClosePanel(const engine::Ref<UI::Panel>& panel, const engine::Ref<engine::Button>& button) {
    Hide(panel);
    Unbind(button);
  }
  // Fires "Open" on the title art's eyes, or closes them (resetting a pending "Open").
  void OpenEyes(bool open) const;
};

}  // namespace corvel::TitleScreen
