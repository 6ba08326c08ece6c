#pragma once

#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace engine {

class InputSystem;

enum class GamepadStick { Left, Right };

// Plays input the way a person would: each step becomes the same event a real device sends, applied
// at the start of a frame. Steps run in order; Wait(n) puts n frames between two steps. Tests and
// the autoplay player drive the game through this.
class ScriptedInput {
 public:
  explicit ScriptedInput(InputSystem& input);

  ScriptedInput& Wait(int frames = 1);

  ScriptedInput& Press(Key key);
  ScriptedInput& Release(Key key);
  // Press, one frame, release.
  ScriptedInput& Tap(Key key);
  ScriptedInput& Hold(Key key, int frames);

  // Positions are screen pixels (origin bottom-left, y up).
  ScriptedInput& MoveMouse(Vec2 position);
  ScriptedInput& MouseDown(MouseButton button = MouseButton::Left);
  ScriptedInput& MouseUp(MouseButton button = MouseButton::Left);
  // Move there, press, one frame, release.
  ScriptedInput& Click(Vec2 position, MouseButton button = MouseButton::Left);
  // Press at from, move there in `frames` even steps, release.
  ScriptedInput& DragMouse(Vec2 from, Vec2 to, int frames, MouseButton button = MouseButton::Left);
  ScriptedInput& Scroll(Vec2 amount);

  ScriptedInput& TouchDown(int finger, Vec2 position);
  ScriptedInput& TouchMove(int finger, Vec2 position);
  ScriptedInput& TouchUp(int finger);
  // Down, one frame, up.
  ScriptedInput& TapTouch(int finger, Vec2 position);
  // Down at from, move in `frames` even steps, up.
  ScriptedInput& DragTouch(int finger, Vec2 from, Vec2 to, int frames);

  // A gamepad that behaves like a plugged-in one; returns its device id.
  int ConnectGamepad();
  ScriptedInput& DisconnectGamepad(int gamepad);
  ScriptedInput& PressButton(int gamepad, GamepadButton button);
  ScriptedInput& ReleaseButton(int gamepad, GamepadButton button);
  ScriptedInput& TapButton(int gamepad, GamepadButton button);
  // Raw stick position (-1..1, y up); the dead zone applies as for a real pad.
  ScriptedInput& MoveStick(int gamepad, GamepadStick stick, Vec2 value);
  ScriptedInput& SetTrigger(int gamepad, GamepadStick side, float value);

  // Steps still to run.
  bool idle() const { return head_ == steps_.size(); }
  int pendingSteps() const { return static_cast<int>(steps_.size() - head_); }
  void Clear();

  // Runs the steps due this frame (called by the input system).
  void Advance();

 private:
  struct Step {
    InputEvent event;
    int delay;
  };
  ScriptedInput& Add(InputEvent event);
  InputEvent Make(InputEvent::Type type, int device, int code = 0) const;

  InputSystem& input_;
  std::vector<Step> steps_;
  size_t head_ = 0;
  int pendingDelay_ = 0;
};

}  // namespace engine
