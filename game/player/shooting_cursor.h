#pragma once

#include <string>
#include <string_view>

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Canvas;
class InputAction;
class InputActionAsset;
class PlayerInput;
class RectTransform;
class Sprite;
struct InputCallbackContext;
}  // namespace engine

namespace corvel::Player {

// The desktop aiming cursor (editor mode only): it follows the mouse, or with a gamepad drifts
// back toward the screen centre and is pushed out by the aim stick, at most fixedDistance away.
// The first one created is the Instance; later ones destroy their object.
class ShootingCursor : public engine::Component {
  ENGINE_COMPONENT(ShootingCursor, engine::Component)
 public:
  static inline ShootingCursor* Instance = nullptr;
  static constexpr std::string_view gamepadScheme = "Gamepad";
  static constexpr std::string_view mouseScheme = "Keyboard&Mouse";
  // Squared stick length below which the aim stick counts as at rest.
  static constexpr float kStickRest = 1e-10f;

  engine::Vec2 cursorPosition;
  engine::Ref<engine::PlayerInput> playerInput;
  engine::AssetRef<engine::InputActionAsset> inputs;
  engine::Ref<engine::RectTransform> cursorTransform;
  engine::Ref<engine::Canvas> canvas;
  float fixedDistance = 100;
  float cursorSpeed = 1000;
  engine::AssetRef<engine::Sprite> bulletSpt;
  std::string previousControlScheme;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called as combat starts and ends.
  void EnableGamepadCusor();
  void DisableGamepadCursor();

  bool usingGamepad() const { return _usingGamepad; }
  bool gamepadCursorDisabled() const { return _disableGamepadCursor; }

 private:
  void Anchor(engine::Vec2 screenPoint);
  void ShowCursor(bool shown);
  const std::string& CurrentScheme() const;

  engine::InputAction* _pointAction = nullptr;
  engine::InputAction* _aimAction = nullptr;
  engine::Vec2 _lastGamepadVector;
  bool _usingGamepad = false;
  bool _disableGamepadCursor = false;
};

}  // namespace corvel::Player
