#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_devices.h"
#include "engine/input/input_event.h"
#include "engine/input/scripted_input.h"
#include "engine/object/signal.h"
#include "engine/object/world.h"

namespace engine {

struct InputOptions {
  // Desktop aiming, the pause key and the reload key (see engine/input/README.md). The desktop
  // build has it on; `--touch` turns it off, as on a phone.
  bool editorMode = true;
  // Holding the left mouse button is also a touch, so touch controls work without a touch screen.
  bool mouseAsTouch = true;
};

// Where real device events come from (SDL in engine/platform); owned by the input system.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Moves the system pointer (screen pixels, origin bottom-left).
  virtual void WarpMouse(Vec2 position) = 0;
};

// Devices, action evaluation and the control scheme. Events are queued by the platform layer
// and the scripted source and applied at the start of the next frame (BeginFrame), before any
// game code runs; action callbacks are raised while they are applied.
class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(InputOptions options = {});
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The live input system (the one of the current world), or null.
  static InputSystem* Instance();

  void BeginFrame() override;

  void SetBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
  InputBackend* backend() const { return backend_.get(); }

  // Applied at the start of the next frame.
  void Queue(const InputEvent& event);
  // Applied now (virtual devices written from the after-update hook).
  void Apply(const InputEvent& event);
  int ReserveDeviceId() { return nextDeviceId_++; }

  Keyboard& keyboard() const { return *keyboard_; }
  // The system mouse.
  Mouse& mouse() const { return *mouse_; }
  Touchscreen& touchscreen() const { return *touchscreen_; }
  OnScreenControls& onScreen() const { return *onScreen_; }
  const std::vector<InputDevice*>& devices() const { return devices_; }
  const std::vector<Gamepad*>& gamepads() const { return gamepads_; }
  // The gamepad used or connected last; null when none is connected.
  Gamepad* currentGamepad() const { return currentGamepad_; }
  bool gamepadConnected() const { return !gamepads_.empty(); }
  // The system mouse first, then virtual ones.
  const std::vector<Mouse*>& mice() const { return mice_; }
  InputDevice* FindDevice(int id) const;

  // Adds a device from a layout at once: "VirtualMouse" (a virtual mouse), "Gamepad".
  // Null (with an error logged) for an unknown layout.
  InputDevice* AddDevice(std::string_view layout);
  void RemoveDevice(InputDevice* device);
  // Raised with the device and true when added, false just before it goes.
  Signal<InputDevice*, bool>& deviceChanged() { return deviceChanged_; }

  // Moves the system mouse (and the system pointer when there is a window).
  void WarpMouse(Vec2 position);

  // "Keyboard&Mouse" or "Gamepad" (the schemes of the loaded action assets); follows the device
  // used last.
  const std::string& currentControlScheme() const { return scheme_; }
  void SetControlScheme(std::string_view name);
  Signal<const std::string&>& controlsChanged() { return controlsChanged_; }

  bool editorMode() const { return options_.editorMode; }
  void SetEditorMode(bool on) { options_.editorMode = on; }
  bool mouseAsTouch() const { return options_.mouseAsTouch; }
  void SetMouseAsTouch(bool on);

  // Raised at the end of every input update (BeginFrame), after all events are applied.
  Signal<>& afterUpdate() { return afterUpdate_; }
  ScriptedInput& scripted() { return scripted_; }

 private:
  void Apply(const InputEvent& event, bool evaluate);
  InputDevice* CreateDevice(int id, DeviceKind kind, std::string layout, bool isVirtual);
  void RebuildLists();
  void EvaluateActions(DeviceKind kind, const InputDevice* source);
  void MarkUsed(InputDevice* device);
  void ApplyTouch(InputEvent::Type type, int finger, Vec2 position);
  void ApplyMouse(const InputEvent& e, Mouse& mouse);
  void ApplyGamepad(const InputEvent& e, Gamepad& pad);

  InputOptions options_;
  std::unique_ptr<InputBackend> backend_;
  std::vector<std::unique_ptr<InputDevice>> owned_;
  std::vector<InputDevice*> devices_;
  std::vector<Gamepad*> gamepads_;
  std::vector<Mouse*> mice_;
  Keyboard* keyboard_;
  Mouse* mouse_;
  Touchscreen* touchscreen_;
  OnScreenControls* onScreen_;
  Gamepad* currentGamepad_ = nullptr;
  int nextDeviceId_ = 1;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> applying_;
  std::string scheme_;
  Signal<InputDevice*, bool> deviceChanged_;
  Signal<const std::string&> controlsChanged_;
  Signal<> afterUpdate_;
  ScriptedInput scripted_;
  InputSystem* previous_;
};

}  // namespace engine
