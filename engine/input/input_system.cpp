/*
 * Applies input events to device state, then re-evaluates the actions that read that kind of
 * device. Queued events wait for BeginFrame, which clears per-frame motion, advances the scripted
 * source and applies the queue in order; AddDevice and WarpMouse take effect at once. State is
 * written before actions are evaluated, so they read the new values. Along the way MarkUsed tracks
 * the current gamepad and switches the control scheme to suit the device in use. The system owns
 * the devices, while its lists and the users hold raw pointers to them.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/input/input_action.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// The newest system is current; each remembers the one it replaced and puts it back when
// destroyed.
InputSystem* g_current = nullptr;
constexpr size_t kQueueReserve = 256;
}  // namespace

InputSystem::InputSystem(InputOptions options)
    : options_(options), scripted_(*this), previous_(g_current) {
  g_current = this;
  keyboard_ = static_cast<Keyboard*>(
      CreateDevice(ReserveDeviceId(), DeviceKind::Keyboard, "Keyboard", false));
  mouse_ = static_cast<Mouse*>(CreateDevice(ReserveDeviceId(), DeviceKind::Mouse, "Mouse", false));
  touchscreen_ = static_cast<Touchscreen*>(
      CreateDevice(ReserveDeviceId(), DeviceKind::Touchscreen, "Touchscreen", false));
  onScreen_ = static_cast<OnScreenControls*>(
      CreateDevice(ReserveDeviceId(), DeviceKind::OnScreen, "OnScreen", true));
  queue_.reserve(kQueueReserve);
  applying_.reserve(kQueueReserve);
  // Actions outlive worlds (they belong to assets); each world starts them at rest.
  for (InputActionAsset* asset : InputActionAsset::All()) {
    for (const auto& map : asset->maps()) {
      for (const auto& action : map->actions()) action->Reset();
    }
  }
  // The starting scheme is the first one of the first asset that has any. With none loaded,
  // scheme_ is left as it was, and MarkUsed can still choose one later.
  for (InputActionAsset* asset : InputActionAsset::All()) {
    if (!asset->controlSchemes().empty()) {
      scheme_ = asset->controlSchemes().front().name;
      break;
    }
  }
}

InputSystem::~InputSystem() {
  backend_.reset();
  for (InputActionAsset* asset : InputActionAsset::All()) {
    for (const auto& map : asset->maps()) {
      for (const auto& action : map->actions()) action->Reset();
    }
  }
  // A user may outlive this system, so its raw pointers are removed before owned_ frees the
  // devices.
  for (auto& d : owned_) {
    if (d->user_) d->user_->Unpair(d.get());
  }
  if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Instance() { return g_current; }

// Takes the id from the caller, so an event can name a device before it exists. Ownership goes to
// owned_ and the raw pointer to devices_, which lookups search. A new gamepad becomes current at
// once, before any press.
InputDevice* InputSystem::CreateDevice(int id, DeviceKind kind, std::string layout,
                                       bool isVirtual) {
  std::unique_ptr<InputDevice> made;
  switch (kind) {
    case DeviceKind::Keyboard: made = std::make_unique<Keyboard>(id); break;
    case DeviceKind::Mouse: made = std::make_unique<Mouse>(id, std::move(layout), isVirtual); break;
    case DeviceKind::Touchscreen: made = std::make_unique<Touchscreen>(id); break;
    case DeviceKind::Gamepad:
      made = std::make_unique<Gamepad>(id, std::move(layout), isVirtual);
      break;
    case DeviceKind::OnScreen: made = std::make_unique<OnScreenControls>(id); break;
  }
  InputDevice* raw = made.get();
  owned_.push_back(std::move(made));
  devices_.push_back(raw);
  if (kind == DeviceKind::Gamepad) currentGamepad_ = static_cast<Gamepad*>(raw);
  RebuildLists();
  return raw;
}

// The typed lists are filtered copies of devices_ and must be rebuilt whenever it changes. They
// keep its order, so the last gamepad is the one added most recently.
void InputSystem::RebuildLists() {
  gamepads_.clear();
  mice_.clear();
  for (InputDevice* d : devices_) {
    if (d->kind() == DeviceKind::Gamepad) gamepads_.push_back(static_cast<Gamepad*>(d));
    if (d->kind() == DeviceKind::Mouse) mice_.push_back(static_cast<Mouse*>(d));
  }
}

InputDevice* InputSystem::FindDevice(int id) const {
  for (InputDevice* d : devices_) {
    if (d->id() == id) return d;
  }
  return nullptr;
}

InputDevice* InputSystem::AddDevice(std::string_view layout) {
  InputEvent e;
  e.type = InputEvent::Type::DeviceAdded;
  e.device = ReserveDeviceId();
  if (layout == "VirtualMouse") {
    e.kind = DeviceKind::Mouse;
    e.isVirtual = true;
  } else if (layout == "Gamepad") {
    e.kind = DeviceKind::Gamepad;
    e.isVirtual = true;
  } else {
    Log::Errorf("Cannot add an input device of layout '{}' (known: VirtualMouse, Gamepad)", layout);
    return nullptr;
  }
  e.layout = std::string(layout);
  // Applied now rather than queued, so the lookup below can find the device. It returns null if a
  // deviceChanged_ listener removed it again.
  Apply(e);
  return FindDevice(e.device);
}

void InputSystem::RemoveDevice(InputDevice* device) {
  // The four built-in devices stay for the life of the system, because members such as keyboard_
  // and mouse_ point straight at them.
  if (!device || device == keyboard_ || device == mouse_ || device == touchscreen_ ||
      device == onScreen_) {
    return;
  }
  auto it = std::find(devices_.begin(), devices_.end(), device);
  if (it == devices_.end()) return;
  // Listeners are told first, while the device is still listed and paired, so they can see whose
  // it was.
  deviceChanged_.Raise(device, false);
  if (device->user_) device->user_->Unpair(device);
  devices_.erase(it);
  RebuildLists();
  // Falls back to the latest added pad that remains, not the latest used.
  if (currentGamepad_ == device) currentGamepad_ = gamepads_.empty() ? nullptr : gamepads_.back();
  // Actions that read it fall back to what the other devices say (a held stick lets go).
  DeviceKind kind = device->kind();
  for (InputActionAsset* asset : InputActionAsset::All()) {
    for (const auto& map : asset->maps()) {
      for (const auto& action : map->actions()) {
        if (action->ReadsFrom(kind)) action->Evaluate(*this, nullptr);
      }
    }
  }
  // Freed last, since the steps above still use the pointer.
  std::erase_if(owned_,
                [device](const std::unique_ptr<InputDevice>& d) { return d.get() == device; });
}

// Applied at once, so position() is right on return. The jump counts as motion: it adds to delta
// and can switch the control scheme.
void InputSystem::WarpMouse(Vec2 position) {
  InputEvent e;
  e.type = InputEvent::Type::MouseMove;
  e.device = mouse_->id();
  e.position = position;
  Apply(e);
  if (backend_) backend_->WarpMouse(position);
}

void InputSystem::SetControlScheme(std::string_view name) {
  if (scheme_ == name) return;
  scheme_ = std::string(name);
  controlsChanged_.Raise(scheme_);
}

void InputSystem::SetMouseAsTouch(bool on) {
  if (options_.mouseAsTouch == on) return;
  // The finger must be lifted while the option is still on. Afterwards a mouse release no longer
  // makes a TouchUp, and the touch would stay down.
  if (!on && touchscreen_->IndexOf(Touchscreen::kMouseFingerId) >= 0) {
    ApplyTouch(InputEvent::Type::TouchUp, Touchscreen::kMouseFingerId, mouse_->position());
    EvaluateActions(DeviceKind::Touchscreen, touchscreen_);
  }
  options_.mouseAsTouch = on;
}

void InputSystem::Queue(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::MarkUsed(InputDevice* device) {
  device->lastUsed_ = Time::realtimeSinceStartup();
  if (device->kind() == DeviceKind::Gamepad) currentGamepad_ = static_cast<Gamepad*>(device);
  // The game drives virtual devices itself, so their use must not change the scheme.
  if (device->isVirtual()) return;
  DeviceKind kind = device->kind();
  if (kind != DeviceKind::Keyboard && kind != DeviceKind::Mouse && kind != DeviceKind::Gamepad) {
    return;
  }
  // The current scheme is checked in full before looking for another, because a kind can appear in
  // several schemes. With "Keyboard&Mouse" active, going from keys to mouse changes nothing; a
  // gamepad press moves on to the first scheme that lists Gamepad.
  for (InputActionAsset* asset : InputActionAsset::All()) {
    for (const ControlScheme& scheme : asset->controlSchemes()) {
      if (scheme.name == scheme_ &&
          std::find(scheme.devices.begin(), scheme.devices.end(), kind) != scheme.devices.end()) {
        return;  // the current scheme covers it
      }
    }
  }
  for (InputActionAsset* asset : InputActionAsset::All()) {
    for (const ControlScheme& scheme : asset->controlSchemes()) {
      if (std::find(scheme.devices.begin(), scheme.devices.end(), kind) != scheme.devices.end()) {
        SetControlScheme(scheme.name);
        return;
      }
    }
  }
}

// Actions are chosen by device kind, not by device, so input from one gamepad also re-evaluates
// actions bound to any other. source tells them which device changed.
void InputSystem::EvaluateActions(DeviceKind kind, const InputDevice* source) {
  for (InputActionAsset* asset : InputActionAsset::All()) {
    for (const auto& map : asset->maps()) {
      if (!map->enabled()) continue;
      for (const auto& action : map->actions()) {
        if (action->ReadsFrom(kind)) action->Evaluate(*this, source);
      }
    }
  }
}

void InputSystem::ApplyTouch(InputEvent::Type type, int finger, Vec2 position) {
  auto& touches = touchscreen_->touches_;
  int index = touchscreen_->IndexOf(finger);
  switch (type) {
    case InputEvent::Type::TouchDown:
      // A second landing of a finger already down is treated as a move, keeping one entry per
      // finger id.
      if (index >= 0) {
        touches[index].delta += position - touches[index].position;
        touches[index].position = position;
        break;
      }
      // A finger beyond the limit is dropped; its later moves and lift find no entry and are
      // ignored.
      if (static_cast<int>(touches.size()) >= Touchscreen::kMaxTouches) break;
      touches.push_back({finger, position, position, {}, TouchPhase::Began});
      break;
    case InputEvent::Type::TouchMove:
      if (index < 0) break;
      // Adds up over the frame: moves from x 10 to 14 to 15 leave a delta of 5.
      touches[index].delta += position - touches[index].position;
      touches[index].position = position;
      // A touch that lands and moves in one frame stays Began, so code that looks once per frame
      // does not miss the landing.
      if (touches[index].phase != TouchPhase::Began) touches[index].phase = TouchPhase::Moved;
      break;
    case InputEvent::Type::TouchUp:
      if (index < 0) break;
      // It ends where it was last seen (a lift carries no position of its own in scripts).
      if (touchscreen_->ended_.size() < touchscreen_->ended_.capacity()) {
        touchscreen_->ended_.push_back(touches[index]);
      }
      // Removed even when ended_ was full and the lift went unrecorded.
      touches.erase(touches.begin() + index);
      break;
    default: break;
  }
}

void InputSystem::ApplyMouse(const InputEvent& e, Mouse& m) {
  // Only a real mouse stands in for a finger.
  bool touchFromMouse = options_.mouseAsTouch && !m.isVirtual();
  switch (e.type) {
    case InputEvent::Type::MouseMove: {
      Vec2 moved = e.position - m.position_;
      m.delta_ += moved;
      m.position_ = e.position;
      // A move event that goes nowhere is not use, so a resting mouse cannot take the scheme from
      // a gamepad.
      if (moved.SqrMagnitude() > 0) MarkUsed(&m);
      // The mouse finger exists only while the left button is held.
      if (touchFromMouse && m.IsPressed(MouseButton::Left)) {
        ApplyTouch(InputEvent::Type::TouchMove, Touchscreen::kMouseFingerId, m.position_);
        // Evaluated here because Apply, after this returns, evaluates only the Mouse kind.
        EvaluateActions(DeviceKind::Touchscreen, touchscreen_);
      }
      break;
    }
    case InputEvent::Type::MouseButtonDown:
    case InputEvent::Type::MouseButtonUp: {
      if (e.code < 0 || e.code >= kMouseButtonCount) return;
      bool down = e.type == InputEvent::Type::MouseButtonDown;
      // A repeated state must not stamp the frame again, or a held button would read as newly
      // pressed.
      if (m.buttons_[e.code] == down) break;
      m.buttons_[e.code] = down;
      (down ? m.pressedFrame_ : m.releasedFrame_)[e.code] = Time::frameCount();
      if (down) MarkUsed(&m);
      if (touchFromMouse && e.code == static_cast<int>(MouseButton::Left)) {
        ApplyTouch(down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp,
                   Touchscreen::kMouseFingerId, m.position_);
        EvaluateActions(DeviceKind::Touchscreen, touchscreen_);
      }
      break;
    }
    case InputEvent::Type::MouseWheel:
      m.scroll_ += e.delta;
      MarkUsed(&m);
      break;
    default: break;
  }
}

void InputSystem::ApplyGamepad(const InputEvent& e, Gamepad& pad) {
  switch (e.type) {
    case InputEvent::Type::GamepadButtonDown:
    case InputEvent::Type::GamepadButtonUp: {
      if (e.code < 0 || e.code >= kGamepadButtonCount) return;
      bool down = e.type == InputEvent::Type::GamepadButtonDown;
      pad.buttons_[e.code] = down;
      if (down) MarkUsed(&pad);
      break;
    }
    case InputEvent::Type::GamepadAxis: {
      if (e.code < 0 || e.code >= kGamepadAxisCount) return;
      pad.axes_[e.code] = Clamp(e.value, -1, 1);
      bool trigger = e.code == static_cast<int>(GamepadAxis::LeftTrigger) ||
                     e.code == static_cast<int>(GamepadAxis::RightTrigger);
      // The value is stored either way, but only a clear push counts as use, so a drifting stick
      // does not switch the scheme: -0.1 is ignored, -0.3 counts.
      if (trigger ? e.value > 0.1f : std::abs(e.value) > Gamepad::kStickDeadZoneMin) {
        MarkUsed(&pad);
      }
      break;
    }
    default: break;
  }
}

void InputSystem::Apply(const InputEvent& e) { Apply(e, true); }

// With evaluate false the device changes but its actions are not told, so the caller must follow
// with an evaluating event for the same kind.
void InputSystem::Apply(const InputEvent& e, bool evaluate) {
  if (e.type == InputEvent::Type::DeviceAdded) {
    // A second add with a known id is ignored, as ids must stay unique for FindDevice.
    if (FindDevice(e.device)) return;
    // Other kinds exist once, made in the constructor.
    if (e.kind != DeviceKind::Gamepad && e.kind != DeviceKind::Mouse) return;
    InputDevice* added =
        CreateDevice(e.device, e.kind, e.layout.empty() ? "Gamepad" : e.layout, e.isVirtual);
    deviceChanged_.Raise(added, true);
    return;
  }
  InputDevice* device = FindDevice(e.device);
  if (!device) return;  // an event of a device that has gone
  if (e.type == InputEvent::Type::DeviceRemoved) {
    RemoveDevice(device);
    return;
  }
  switch (e.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: {
      if (device != keyboard_ || e.code <= 0 || e.code >= kKeyCount) return;
      bool down = e.type == InputEvent::Type::KeyDown;
      if (keyboard_->keys_[e.code] == down) return;  // key repeat
      keyboard_->keys_[e.code] = down;
      // Stays equal to the number of keys held because repeats returned above; counting one twice
      // would leave anyKeyPressed() true after release.
      keyboard_->pressedCount_ += down ? 1 : -1;
      if (down) MarkUsed(keyboard_);
      break;
    }
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::MouseButtonDown:
    case InputEvent::Type::MouseButtonUp:
    case InputEvent::Type::MouseWheel:
      if (device->kind() != DeviceKind::Mouse) return;
      ApplyMouse(e, static_cast<Mouse&>(*device));
      break;
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp:
      if (device != touchscreen_) return;
      ApplyTouch(e.type, e.code, e.position);
      break;
    case InputEvent::Type::GamepadButtonDown:
    case InputEvent::Type::GamepadButtonUp:
    case InputEvent::Type::GamepadAxis:
      if (device->kind() != DeviceKind::Gamepad) return;
      ApplyGamepad(e, static_cast<Gamepad&>(*device));
      break;
    case InputEvent::Type::OnScreenDown:
    case InputEvent::Type::OnScreenUp:
      if (device != onScreen_ || e.code < 0 || e.code >= OnScreenControls::kMaxControls) return;
      onScreen_->pressed_[e.code] = e.type == InputEvent::Type::OnScreenDown;
      break;
    default: return;
  }
  // Runs after the switch so that actions read the updated state.
  if (evaluate) EvaluateActions(device->kind(), device);
}

void InputSystem::BeginFrame() {
  // Motion and scroll are per frame.
  for (Mouse* m : mice_) {
    // Dropping to zero is itself a change, so actions bound to motion or scroll are evaluated and
    // can return to rest. A mouse that was already still is skipped.
    if (m->delta_.SqrMagnitude() > 0 || m->scroll_.SqrMagnitude() > 0) {
      m->delta_ = {};
      m->scroll_ = {};
      if (!m->isVirtual()) EvaluateActions(DeviceKind::Mouse, m);
    }
  }
  // Done before this frame's events, so last frame's Began or Moved becomes Stationary unless a
  // new event changes it.
  for (Touch& t : touchscreen_->touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  touchscreen_->ended_.clear();
  // Advanced before the swap, so events it queues are handled in this frame.
  scripted_.Advance();
  // Events queued by callbacks during the loop land in queue_ and wait for the next frame, leaving
  // the list being walked untouched. Swapping also lets both vectors keep their reserved storage.
  applying_.swap(queue_);
  for (size_t i = 0; i < applying_.size(); ++i) {
    const InputEvent& e = applying_[i];
    // The axes of one stick arrive one by one; actions see the stick once both have moved, so a
    // diagonal swing does not pass through the centre.
    bool moreAxes = e.type == InputEvent::Type::GamepadAxis && i + 1 < applying_.size() &&
                    applying_[i + 1].type == InputEvent::Type::GamepadAxis &&
                    applying_[i + 1].device == e.device;
    // For LeftX then LeftY from one pad, the first only stores its value and the second evaluates
    // with both.
    Apply(e, !moreAxes);
  }
  applying_.clear();
  // Raised once per frame, even when no events came.
  afterUpdate_.Raise();
}

}  // namespace engine
