/*
 * Derives readings from raw device state and keeps the pairing between users and devices. Stick
 * values pass through the dead zone on each read, so the stored axes stay raw. Pairing is held on
 * both sides, in the device's user pointer and the user's list, and the two must change together.
 */
#include "engine/input/input_devices.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"

namespace engine {

Vec2 Gamepad::ApplyDeadZone(Vec2 raw) {
  float m = raw.Magnitude();
  if (m < kStickDeadZoneMin) return {};
  // Rescales the length between the two limits to 0..1 and keeps the direction: (0.525, 0) gives
  // 0.4 / 0.8, so (0.5, 0).
  float scaled = std::min(1.0f, (m - kStickDeadZoneMin) / (kStickDeadZoneMax - kStickDeadZoneMin));
  return raw * (scaled / m);
}

Vec2 Gamepad::leftStick() const {
  return ApplyDeadZone(
      {axes_[static_cast<int>(GamepadAxis::LeftX)], axes_[static_cast<int>(GamepadAxis::LeftY)]});
}

Vec2 Gamepad::rightStick() const {
  return ApplyDeadZone(
      {axes_[static_cast<int>(GamepadAxis::RightX)], axes_[static_cast<int>(GamepadAxis::RightY)]});
}

Vec2 Gamepad::dpad() const {
  auto on = [this](GamepadButton b) { return IsPressed(b) ? 1.0f : 0.0f; };
  Vec2 v{on(GamepadButton::DpadRight) - on(GamepadButton::DpadLeft),
         on(GamepadButton::DpadUp) - on(GamepadButton::DpadDown)};
  // A diagonal (1, 1) shrinks to about (0.71, 0.71), no longer than a single direction.
  return v.SqrMagnitude() > 1 ? v.Normalized() : v;
}

float Gamepad::anyActuation() const {
  float best = 0;
  for (bool b : buttons_) {
    if (b) best = 1;
  }
  best = std::max(
      {best, leftTrigger(), rightTrigger(), leftStick().Magnitude(), rightStick().Magnitude()});
  return std::min(best, 1.0f);
}

bool Mouse::WasPressedThisFrame(MouseButton b) const {
  return pressedFrame_[static_cast<int>(b)] == Time::frameCount();
}

bool Mouse::WasReleasedThisFrame(MouseButton b) const {
  return releasedFrame_[static_cast<int>(b)] == Time::frameCount();
}

int Touchscreen::IndexOf(int fingerId) const {
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
  }
  return -1;
}

int OnScreenControlIndex(std::string_view name) {
  // Shared by the whole process and never shrunk, so an index stays valid once handed out.
  static std::vector<std::string> names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  if (names.size() >= OnScreenControls::kMaxControls) return -1;
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

InputUser::~InputUser() { UnpairAll(); }

void InputUser::Pair(InputDevice* device) {
  if (!device || device->user_ == this) return;
  // A device has at most one user, so pairing takes it from the previous one.
  if (device->user_) device->user_->Unpair(device);
  device->user_ = this;
  devices_.push_back(device);
}

void InputUser::Unpair(InputDevice* device) {
  if (!device || device->user_ != this) return;
  device->user_ = nullptr;
  std::erase(devices_, device);
}

void InputUser::UnpairAll() {
  // Clears the pointers directly, because Unpair would erase from the list being walked.
  for (InputDevice* d : devices_) d->user_ = nullptr;
  devices_.clear();
}

}  // namespace engine
