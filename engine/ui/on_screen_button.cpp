/*
 * Turns pointer presses on a UI element into queued input events for a named control, one event
 * per change of pressed state.
 */
#include "engine/ui/on_screen_button.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"

namespace engine {

void OnScreenButton::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("control", control);
}

void OnScreenButton::Send(bool down) {
  InputSystem* input = InputSystem::Instance();
  // A repeated state is dropped, so OnDisable queues an up only when a press is still held.
  if (!input || pressed_ == down) return;
  int index = OnScreenControlIndex(control);
  if (index < 0) {
    Log::Errorf("On-screen control '{}' cannot be registered: too many controls", control);
    return;
  }
  // Set after the index check, so a down that failed leaves no up to send.
  pressed_ = down;
  InputEvent e;
  e.type = down ? InputEvent::Type::OnScreenDown : InputEvent::Type::OnScreenUp;
  e.device = input->onScreen().id();
  e.code = index;
  input->Queue(e);
}

void OnScreenButton::OnPointerDown(PointerEventData&) { Send(true); }

void OnScreenButton::OnPointerUp(PointerEventData&) { Send(false); }

void OnScreenButton::OnDisable() { Send(false); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::OnScreenButton)
