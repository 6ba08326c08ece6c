#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "engine/input/input_devices.h"
#include "engine/math/vector.h"
#include "engine/object/signal.h"

namespace engine {

class InputAction;
class InputActionMap;
class InputSystem;

// Value: started on leaving rest, performed on every change, cancelled on returning to rest.
// Button: started when pressed at all, performed when pressed past the press point, cancelled
// on release. PassThrough: performed on every change, never started or cancelled.
enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// What a callback is told.
struct InputCallbackContext {
  InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;
  Vec2 value;
  const InputDevice* device = nullptr;

  template <class T>
  T ReadValue() const;
};

template <>
inline Vec2 InputCallbackContext::ReadValue<Vec2>() const {
  return value;
}
template <>
inline float InputCallbackContext::ReadValue<float>() const {
  return value.x;
}

// One authored binding: a control path ("Keyboard/W", "Mouse/Position", "Gamepad/LeftStick"),
// or a "2DVector" composite of four button-like parts.
struct InputBinding {
  std::string path;
  std::string composite;
  std::string up, down, left, right;

  void Fields(Archive& a);
};

// A control a binding reads, resolved from its path.
struct InputControl {
  enum class Shape { Button, Axis, Vector, Position };
  DeviceKind kind = DeviceKind::Keyboard;
  int code = 0;
  Shape shape = Shape::Button;
};

// Parses a control path; false (with a message) when the path names nothing.
bool ParseControlPath(std::string_view path, InputControl& control, std::string& error);

class InputAction {
 public:
  InputAction(InputActionMap* map, std::string name, InputActionType type);

  const std::string& name() const { return name_; }
  InputActionMap* actionMap() const { return map_; }
  InputActionType type() const { return type_; }
  InputActionPhase phase() const { return phase_; }

  Signal<const InputCallbackContext&>& started() { return started_; }
  Signal<const InputCallbackContext&>& performed() { return performed_; }
  Signal<const InputCallbackContext&>& canceled() { return canceled_; }

  template <class T>
  T ReadValue() const;
  bool IsPressed() const;
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  // The value it started with last (a press and release within one frame reads at rest
  // afterwards; this still tells which way it went).
  Vec2 startValue() const { return startValue_; }

  bool enabled() const;
  void Enable();
  void Disable();

  // Bindings are resolved when the asset loads.
  bool AddBinding(const InputBinding& binding, std::string& error);
  int bindingCount() const { return static_cast<int>(bindings_.size()); }
  bool ReadsFrom(DeviceKind kind) const {
    return (kindMask_ & (1u << static_cast<int>(kind))) != 0;
  }

  // Re-reads the bound controls and runs the phase changes; called by the input system.
  void Evaluate(const InputSystem& input, const InputDevice* source);
  // Back to rest without callbacks (a new world starts).
  void Reset();
  // Back to rest, cancelling a press or value in progress.
  void Interrupt();

  static constexpr float kPressPoint = 0.5f;

 private:
  struct Bound {
    bool composite = false;
    InputControl control;
    InputControl parts[4];  // up, down, left, right
  };
  void Raise(Signal<const InputCallbackContext&>& signal, InputActionPhase phase);
  void Read(const InputSystem& input, const InputDevice* source, Vec2& value, float& actuation,
            const InputDevice*& device) const;

  InputActionMap* map_;
  std::string name_;
  InputActionType type_;
  InputActionPhase phase_ = InputActionPhase::Waiting;
  bool enabled_ = true;
  bool performedThisPress_ = false;
  Vec2 value_;
  Vec2 startValue_;
  const InputDevice* device_ = nullptr;
  int64_t pressedFrame_ = -1;
  int64_t releasedFrame_ = -1;
  std::vector<Bound> bindings_;
  unsigned kindMask_ = 0;
  Signal<const InputCallbackContext&> started_, performed_, canceled_;
};

template <>
inline Vec2 InputAction::ReadValue<Vec2>() const {
  return value_;
}
template <>
inline float InputAction::ReadValue<float>() const {
  return value_.x;
}

class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  InputAction* FindAction(std::string_view name) const;
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  InputAction* AddAction(std::string name, InputActionType type);
  bool enabled() const { return enabled_; }
  void Enable() { enabled_ = true; }
  void Disable();

 private:
  std::string name_;
  bool enabled_ = true;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

// A control scheme groups device kinds: "Keyboard&Mouse" = keyboard and mouse.
struct ControlScheme {
  std::string name;
  std::vector<DeviceKind> devices;
};

// An input-actions asset: action maps and control schemes, loaded from content/input/<Name>.json
// (format in engine/input/README.md) and registered as an asset under its file name.
class InputActionAsset {
 public:
  InputActionAsset();
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  InputActionMap* FindActionMap(std::string_view name) const;
  // By map and action name; null when either is missing.
  InputAction* FindAction(std::string_view map, std::string_view action) const;
  // "Map/Action".
  InputAction* FindAction(std::string_view path) const;
  const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
  const std::vector<ControlScheme>& controlSchemes() const { return schemes_; }

  InputActionMap* AddMap(std::string name);
  void AddControlScheme(ControlScheme scheme) { schemes_.push_back(std::move(scheme)); }
  void Enable();
  void Disable();

  // Every live asset, in the order they were made.
  static const std::vector<InputActionAsset*>& All();

 private:
  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<ControlScheme> schemes_;
};

// Builds an asset from its JSON form; problems go to errors ("file: where: message").
std::unique_ptr<InputActionAsset> ParseInputActions(const nlohmann::json& json,
                                                    const std::string& file,
                                                    std::vector<std::string>& errors);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::InputActionType, "Value", "Button", "PassThrough");
ENGINE_ENUM_NAMES(engine::DeviceKind, "Keyboard", "Mouse", "Touchscreen", "Gamepad", "OnScreen");
