#pragma once

#include <string_view>

namespace engine {

// Keyboard keys by their place on a US layout (so WASD stays WASD on other layouts).
enum class Key : int {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  Left,
  Right,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon,
  Quote,
  Comma,
  Period,
  Slash,
  Backquote,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  NumpadEnter,
  Numpad0,
  Numpad1,
  Numpad2,
  Numpad3,
  Numpad4,
  Numpad5,
  Numpad6,
  Numpad7,
  Numpad8,
  Numpad9,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// The name used in binding paths ("W", "Space", "Escape", "Up"); Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Buttons of a mouse.
enum class MouseButton : int { Left, Right, Middle, Count };
constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

// Buttons of a gamepad, by position (South is A on an Xbox pad, Cross on a PlayStation one).
enum class GamepadButton : int {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  LeftStickPress,
  RightStickPress,
  Start,
  Select,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace engine
