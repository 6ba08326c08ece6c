#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace engine {

class InputUser;

// A source of input: the keyboard, a mouse (real or virtual), the touch screen, a gamepad, or
// the on-screen controls. Devices are owned by the InputSystem.
class InputDevice {
 public:
  InputDevice(int id, DeviceKind kind, std::string layout, bool isVirtual)
      : id_(id), kind_(kind), layout_(std::move(layout)), virtual_(isVirtual) {}
  virtual ~InputDevice() = default;

  int id() const { return id_; }
  DeviceKind kind() const { return kind_; }
  // The layout it was created from ("Keyboard", "Mouse", "VirtualMouse", "Gamepad", ...).
  const std::string& layout() const { return layout_; }
  // Created by the game (a virtual mouse) rather than found on the machine.
  bool isVirtual() const { return virtual_; }
  // Real time of its last actuation (press, move), -1 before any.
  double lastUsed() const { return lastUsed_; }
  InputUser* pairedUser() const { return user_; }

 private:
  friend class InputSystem;
  friend class InputUser;
  int id_;
  DeviceKind kind_;
  std::string layout_;
  bool virtual_;
  double lastUsed_ = -1;
  InputUser* user_ = nullptr;
};

class Keyboard : public InputDevice {
 public:
  explicit Keyboard(int id) : InputDevice(id, DeviceKind::Keyboard, "Keyboard", false) {}
  bool IsPressed(Key key) const { return keys_[static_cast<int>(key)]; }
  bool anyKeyPressed() const { return pressedCount_ > 0; }

 private:
  friend class InputSystem;
  std::array<bool, kKeyCount> keys_{};
  int pressedCount_ = 0;
};

class Mouse : public InputDevice {
 public:
  Mouse(int id, std::string layout, bool isVirtual)
      : InputDevice(id, DeviceKind::Mouse, std::move(layout), isVirtual) {}
  // Screen pixels, origin bottom-left, y up.
  Vec2 position() const { return position_; }
  // Motion since the start of the frame.
  Vec2 delta() const { return delta_; }
  Vec2 scroll() const { return scroll_; }
  bool IsPressed(MouseButton b) const { return buttons_[static_cast<int>(b)]; }
  // Pressed or released during this frame's input update (a quick click does both).
  bool WasPressedThisFrame(MouseButton b) const;
  bool WasReleasedThisFrame(MouseButton b) const;

 private:
  friend class InputSystem;
  Vec2 position_;
  Vec2 delta_;
  Vec2 scroll_;
  std::array<bool, kMouseButtonCount> buttons_{};
  std::array<int64_t, kMouseButtonCount> pressedFrame_{-1, -1, -1};
  std::array<int64_t, kMouseButtonCount> releasedFrame_{-1, -1, -1};
};

class Gamepad : public InputDevice {
 public:
  Gamepad(int id, std::string layout, bool isVirtual)
      : InputDevice(id, DeviceKind::Gamepad, std::move(layout), isVirtual) {}
  // Sticks with a radial dead zone applied (y up); triggers 0..1.
  Vec2 leftStick() const;
  Vec2 rightStick() const;
  Vec2 dpad() const;
  float leftTrigger() const { return axes_[static_cast<int>(GamepadAxis::LeftTrigger)]; }
  float rightTrigger() const { return axes_[static_cast<int>(GamepadAxis::RightTrigger)]; }
  bool IsPressed(GamepadButton b) const { return buttons_[static_cast<int>(b)]; }
  bool southPressed() const { return IsPressed(GamepadButton::South); }
  float RawAxis(GamepadAxis a) const { return axes_[static_cast<int>(a)]; }
  // Largest actuation of any button, trigger or stick.
  float anyActuation() const;

  static constexpr float kStickDeadZoneMin = 0.125f;
  static constexpr float kStickDeadZoneMax = 0.925f;
  static Vec2 ApplyDeadZone(Vec2 raw);

 private:
  friend class InputSystem;
  std::array<float, kGamepadAxisCount> axes_{};
  std::array<bool, kGamepadButtonCount> buttons_{};
};

enum class TouchPhase { Began, Moved, Stationary };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 startPosition;
  Vec2 delta;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Touches in the order they landed; a lifted finger leaves the list at once, so the rest
// move up.
class Touchscreen : public InputDevice {
 public:
  static constexpr int kMaxTouches = 10;
  // The finger id of the touch a mouse makes when mouse-as-touch is on.
  static constexpr int kMouseFingerId = -1;

  explicit Touchscreen(int id) : InputDevice(id, DeviceKind::Touchscreen, "Touchscreen", false) {
    touches_.reserve(kMaxTouches);
    ended_.reserve(kMaxTouches);
  }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }
  // Index of the touch of that finger, or -1.
  int IndexOf(int fingerId) const;
  // Fingers lifted during this frame's input update, where they left (a quick tap lands and
  // lifts in one frame and is only here).
  const std::vector<Touch>& endedTouches() const { return ended_; }

 private:
  friend class InputSystem;
  std::vector<Touch> touches_;
  std::vector<Touch> ended_;
};

// Index of a named on-screen control ("Skill"), registering the name on first use; -1 when all
// kMaxControls are taken.
int OnScreenControlIndex(std::string_view name);

// Named controls that UI widgets press (an on-screen skill button, for example).
class OnScreenControls : public InputDevice {
 public:
  static constexpr int kMaxControls = 32;
  explicit OnScreenControls(int id) : InputDevice(id, DeviceKind::OnScreen, "OnScreen", true) {}
  bool IsPressed(int control) const {
    return control >= 0 && control < kMaxControls && pressed_[control];
  }

 private:
  friend class InputSystem;
  std::array<bool, kMaxControls> pressed_{};
};

// Devices a player owns; a virtual mouse is paired with the player that drives it.
class InputUser {
 public:
  ~InputUser();
  void Pair(InputDevice* device);
  void Unpair(InputDevice* device);
  void UnpairAll();
  const std::vector<InputDevice*>& pairedDevices() const { return devices_; }

 private:
  friend class InputSystem;
  std::vector<InputDevice*> devices_;
};

}  // namespace engine
