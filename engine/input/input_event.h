#pragma once

#include <string>

#include "engine/math/vector.h"

namespace engine {

enum class DeviceKind { Keyboard, Mouse, Touchscreen, Gamepad, OnScreen };

// One change of one device, in screen pixels (origin bottom-left, y up). The platform layer and
// the scripted input source both produce these; everything after them is the same code.
struct InputEvent {
  enum class Type {
    DeviceAdded,
    DeviceRemoved,
    KeyDown,
    KeyUp,
    MouseMove,        // position; delta is derived
    MouseButtonDown,  // code: MouseButton
    MouseButtonUp,
    MouseWheel,  // delta: scroll amount (y up)
    TouchDown,   // code: finger id
    TouchMove,
    TouchUp,
    GamepadButtonDown,  // code: GamepadButton
    GamepadButtonUp,
    GamepadAxis,   // code: GamepadAxis; value: -1..1, sticks with y up; triggers 0..1
    OnScreenDown,  // code: on-screen control index (see InputSystem::OnScreenControl)
    OnScreenUp,
  };

  Type type = Type::KeyDown;
  int device = 0;  // id of the device that changed
  int code = 0;
  Vec2 position;
  Vec2 delta;
  float value = 0;
  // DeviceAdded only.
  DeviceKind kind = DeviceKind::Gamepad;
  std::string layout;
  bool isVirtual = false;
};

}  // namespace engine
