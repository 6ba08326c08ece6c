#pragma once

#include <string>
#include <string_view>

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Camera;
class Mouse;
class PlayerInput;
class RectTransform;
}  // namespace engine

namespace corvel::Player {

// A menu pointer for gamepads: a virtual mouse moved by the left stick and clicked by the south
// button, shown as a cursor image while the gamepad is the device in use. With keyboard and mouse
// the system pointer takes over at the same place. On a screen with a selection scope the pad
// moves the selection instead (d-pad and stick navigate, A submits), so the pointer rides on the
// selected control and sends no clicks: one press never acts twice, and what the pointer hovers is
// what A presses.
class GamepadCursor : public engine::Component {
  ENGINE_COMPONENT(GamepadCursor, engine::Component)
 public:
  static constexpr std::string_view gamepadScheme = "Gamepad";
  static constexpr std::string_view mouseScheme = "Keyboard&Mouse";
  static constexpr std::string_view VirtualMouseLayout = "VirtualMouse";

  engine::Ref<engine::PlayerInput> playerInput;
  engine::Ref<engine::RectTransform> cursorTransform;
  engine::Ref<engine::RectTransform> canvasTransform;
  engine::Ref<engine::Camera> mainCamera;
  float cursorSpeed = 1000;  // screen pixels a second at full stick
  // Off the screens with a selection scope: true, the stick moves the pointer freely; false, it
  // hides and rests (where the pad also steers the hero).
  bool freeOutsideMenus = true;
  // True: it switches itself off when it wakes, until the scene switches it on (InputDetector's
  // events), so no virtual mouse hovers anything before a pad is used.
  bool waitForGamepad = false;
  std::string previousControlScheme;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  engine::Mouse* virtualMouse() const { return _virtualMouse; }

 private:
  void ApplyScheme(const std::string& scheme);
  void MotionStep();
  void RideSelection(engine::Vec2 from);
  void SendButton(bool pressed, engine::Vec2 at);
  // The image shows under the gamepad scheme, where the pointer is in use.
  bool InUse() const;
  void MoveVirtualMouse(engine::Vec2 position, engine::Vec2 delta);
  void Anchor(engine::Vec2 screenPoint);
  void ShowImage(bool shown);
  const std::string& CurrentScheme() const;

  bool _previousMouseState = false;
  engine::Mouse* _virtualMouse = nullptr;
  engine::Mouse* _currentMouse = nullptr;
};

}  // namespace corvel::Player
