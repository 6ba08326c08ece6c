/*
 * Records input as a list of events with frame delays and feeds them to the input system's queue
 * over time. The builder methods go through Make and Add, and Wait only builds up a delay that the
 * next added step takes with it. Advance then walks the list from head_, queueing steps until it
 * meets one that still has frames to wait. Steps with no Wait between them therefore reach the
 * queue in the same Advance call, in the order they were added.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input_system.h"

namespace engine {

// Only the reference is stored here: this object is a member of InputSystem, which is still being
// built at this point.
ScriptedInput::ScriptedInput(InputSystem& input) : input_(input) { steps_.reserve(64); }

ScriptedInput& ScriptedInput::Wait(int frames) {
  // Waits in a row add up, and a negative count adds nothing instead of shortening an earlier
  // wait.
  pendingDelay_ += std::max(0, frames);
  return *this;
}

// Fills in what the events share; callers set position, delta, value or layout themselves. What
// code holds depends on the type: a key, button, finger or axis.
InputEvent ScriptedInput::Make(InputEvent::Type type, int device, int code) const {
  InputEvent e;
  e.type = type;
  e.device = device;
  e.code = code;
  return e;
}

ScriptedInput& ScriptedInput::Add(InputEvent event) {
  // Reuse the space of steps already run.
  if (head_ > 0 && head_ == steps_.size()) {
    // Safe only once every step has run, since head_ is an index into this list.
    steps_.clear();
    head_ = 0;
  }
  steps_.push_back({std::move(event), pendingDelay_});
  pendingDelay_ = 0;
  return *this;
}

// Also drops a wait not yet attached to a step. No releases are queued, so a key whose Press has
// already run gets no KeyUp from here.
void ScriptedInput::Clear() {
  steps_.clear();
  head_ = 0;
  pendingDelay_ = 0;
}

void ScriptedInput::Advance() {
  while (head_ < steps_.size()) {
    Step& step = steps_[head_];
    // The delay counts Advance calls and starts only when the step reaches the head. For Tap, the
    // first call queues the press and takes the release from 1 to 0; the second call queues the
    // release.
    if (step.delay > 0) {
      --step.delay;
      return;
    }
    input_.Queue(step.event);
    ++head_;
  }
}

ScriptedInput& ScriptedInput::Press(Key key) {
  return Add(Make(InputEvent::Type::KeyDown, input_.keyboard().id(), static_cast<int>(key)));
}

ScriptedInput& ScriptedInput::Release(Key key) {
  return Add(Make(InputEvent::Type::KeyUp, input_.keyboard().id(), static_cast<int>(key)));
}

ScriptedInput& ScriptedInput::Tap(Key key) { return Press(key).Wait(1).Release(key); }

ScriptedInput& ScriptedInput::Hold(Key key, int frames) {
  return Press(key).Wait(frames).Release(key);
}

ScriptedInput& ScriptedInput::MoveMouse(Vec2 position) {
  InputEvent e = Make(InputEvent::Type::MouseMove, input_.mouse().id());
  e.position = position;
  return Add(std::move(e));
}

ScriptedInput& ScriptedInput::MouseDown(MouseButton button) {
  return Add(
      Make(InputEvent::Type::MouseButtonDown, input_.mouse().id(), static_cast<int>(button)));
}

ScriptedInput& ScriptedInput::MouseUp(MouseButton button) {
  return Add(Make(InputEvent::Type::MouseButtonUp, input_.mouse().id(), static_cast<int>(button)));
}

ScriptedInput& ScriptedInput::Click(Vec2 position, MouseButton button) {
  return MoveMouse(position).MouseDown(button).Wait(1).MouseUp(button);
}

ScriptedInput& ScriptedInput::DragMouse(Vec2 from, Vec2 to, int frames, MouseButton button) {
  MoveMouse(from).MouseDown(button);
  // At least one step, so the division below is never by zero and the drag still reaches its end.
  int steps = std::max(1, frames);
  for (int i = 1; i <= steps; ++i) {
    // Dragging from x = 0 to 100 in 4 frames moves to 25, 50, 75 and 100, one per frame; the
    // button goes up a frame after the last move.
    Wait(1).MoveMouse(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  return Wait(1).MouseUp(button);
}

ScriptedInput& ScriptedInput::Scroll(Vec2 amount) {
  InputEvent e = Make(InputEvent::Type::MouseWheel, input_.mouse().id());
  e.delta = amount;
  return Add(std::move(e));
}

ScriptedInput& ScriptedInput::TouchDown(int finger, Vec2 position) {
  InputEvent e = Make(InputEvent::Type::TouchDown, input_.touchscreen().id(), finger);
  e.position = position;
  return Add(std::move(e));
}

ScriptedInput& ScriptedInput::TouchMove(int finger, Vec2 position) {
  InputEvent e = Make(InputEvent::Type::TouchMove, input_.touchscreen().id(), finger);
  e.position = position;
  return Add(std::move(e));
}

ScriptedInput& ScriptedInput::TouchUp(int finger) {
  return Add(Make(InputEvent::Type::TouchUp, input_.touchscreen().id(), finger));
}

ScriptedInput& ScriptedInput::TapTouch(int finger, Vec2 position) {
  return TouchDown(finger, position).Wait(1).TouchUp(finger);
}

ScriptedInput& ScriptedInput::DragTouch(int finger, Vec2 from, Vec2 to, int frames) {
  TouchDown(finger, from);
  int steps = std::max(1, frames);
  for (int i = 1; i <= steps; ++i) {
    Wait(1).TouchMove(finger,
                      Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  return Wait(1).TouchUp(finger);
}

int ScriptedInput::ConnectGamepad() {
  // The id is reserved now, though the pad is added only when the step plays, so later steps can
  // already name it.
  InputEvent e = Make(InputEvent::Type::DeviceAdded, input_.ReserveDeviceId());
  e.kind = DeviceKind::Gamepad;
  e.layout = "Gamepad";
  // Read before the event is moved into the list.
  int id = e.device;
  Add(std::move(e));
  return id;
}

ScriptedInput& ScriptedInput::DisconnectGamepad(int gamepad) {
  return Add(Make(InputEvent::Type::DeviceRemoved, gamepad));
}

ScriptedInput& ScriptedInput::PressButton(int gamepad, GamepadButton button) {
  return Add(Make(InputEvent::Type::GamepadButtonDown, gamepad, static_cast<int>(button)));
}

ScriptedInput& ScriptedInput::ReleaseButton(int gamepad, GamepadButton button) {
  return Add(Make(InputEvent::Type::GamepadButtonUp, gamepad, static_cast<int>(button)));
}

ScriptedInput& ScriptedInput::TapButton(int gamepad, GamepadButton button) {
  return PressButton(gamepad, button).Wait(1).ReleaseButton(gamepad, button);
}

ScriptedInput& ScriptedInput::MoveStick(int gamepad, GamepadStick stick, Vec2 value) {
  bool left = stick == GamepadStick::Left;
  InputEvent x = Make(InputEvent::Type::GamepadAxis, gamepad,
                      static_cast<int>(left ? GamepadAxis::LeftX : GamepadAxis::RightX));
  x.value = value.x;
  InputEvent y = Make(InputEvent::Type::GamepadAxis, gamepad,
                      static_cast<int>(left ? GamepadAxis::LeftY : GamepadAxis::RightY));
  y.value = value.y;
  // A pending Wait goes to the x event and y gets no delay, so both axes change in the same frame.
  Add(std::move(x));
  return Add(std::move(y));
}

ScriptedInput& ScriptedInput::SetTrigger(int gamepad, GamepadStick side, float value) {
  InputEvent e = Make(InputEvent::Type::GamepadAxis, gamepad,
                      static_cast<int>(side == GamepadStick::Left ? GamepadAxis::LeftTrigger
                                                                  : GamepadAxis::RightTrigger));
  e.value = value;
  return Add(std::move(e));
}

}  // namespace engine
