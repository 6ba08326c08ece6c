/*
 * Converts between Key values and their names, with one table indexed by the enum's integer value
 * serving both directions. A name that KeyName gives for a real key is therefore one that
 * KeyFromName turns back into the same key.
 */
#include "engine/input/key.h"

#include <array>

namespace engine {

namespace {

// Position is the only link to the Key enum, so the order must match it: "0" sits at index 27, the
// value of Key::Digit0. A key added to the enum needs its name at the same place here.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "0",
    "1",           "2",
    "3",           "4",
    "5",           "6",
    "7",           "8",
    "9",           "Space",
    "Enter",       "Escape",
    "Tab",         "Backspace",
    "Delete",      "Insert",
    "Home",        "End",
    "PageUp",      "PageDown",
    "Up",          "Down",
    "Left",        "Right",
    "LeftShift",   "RightShift",
    "LeftCtrl",    "RightCtrl",
    "LeftAlt",     "RightAlt",
    "Minus",       "Equals",
    "LeftBracket", "RightBracket",
    "Backslash",   "Semicolon",
    "Quote",       "Comma",
    "Period",      "Slash",
    "Backquote",   "F1",
    "F2",          "F3",
    "F4",          "F5",
    "F6",          "F7",
    "F8",          "F9",
    "F10",         "F11",
    "F12",         "NumpadEnter",
    "Numpad0",     "Numpad1",
    "Numpad2",     "Numpad3",
    "Numpad4",     "Numpad5",
    "Numpad6",     "Numpad7",
    "Numpad8",     "Numpad9",
};

}  // namespace

Key KeyFromName(std::string_view name) {
  // Case-sensitive scan that can skip index 0, because the fallback returns None anyway.
  for (int i = 1; i < kKeyCount; ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return Key::None;
}

std::string_view KeyName(Key key) {
  int index = static_cast<int>(key);
  // Key::Count and integers cast from outside the enum read as "None".
  return index >= 0 && index < kKeyCount ? kNames[index] : kNames[0];
}

}  // namespace engine
