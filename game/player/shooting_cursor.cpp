/*
 * Keeps one aim point in screen pixels and moves a UI rectangle to it. OnEnable connects the input
 * callbacks: the pointer callback writes the point and places the rectangle at once, while the
 * stick callbacks store a vector that Update turns into motion each frame. Both paths end in
 * Anchor. Awake has to claim Instance first, because OnEnable and Update do nothing on any other
 * object or outside editor mode. The disable flag stops the gamepad motion but leaves the pointer
 * path running.
 */
#include "game/player/shooting_cursor.h"

#include "engine/data/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/player/ui_placement.h"

namespace corvel::Player {

namespace {
// Lives as long as the program, so CurrentScheme can return a reference to it when there is no
// input system.
const std::string kNoScheme;
}  // namespace

void ShootingCursor::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerInput", playerInput);
  a.Field("inputs", inputs);
  a.Field("cursorTransform", cursorTransform);
  a.Field("canvas", canvas);
  a.Field("fixedDistance", fixedDistance);
  a.Field("cursorSpeed", cursorSpeed);
  a.Field("bulletSpt", bulletSpt);
}

void ShootingCursor::Awake() {
  if (Instance && Instance != this) {
    gameObject()->Destroy();
    return;
  }
  Instance = this;
  engine::RectTransform* cursor = cursorTransform.Get();
  if (engine::Image* image = cursor ? cursor->GetComponent<engine::Image>() : nullptr) {
    image->sprite.Set(bulletSpt.Get(), bulletSpt.name());
  }
}

void ShootingCursor::OnDestroy() {
  // A duplicate destroyed by Awake also passes here, and must not clear the surviving cursor's
  // Instance.
  if (Instance == this) Instance = nullptr;
}

void ShootingCursor::OnEnable() {
  if (Instance != this || !engine::Input::editorMode()) return;
  engine::Screen::SetCursorVisible(false);
  engine::InputActionAsset* asset = inputs.Get();
  if (!asset) return;
  _pointAction = asset->FindAction("PlayerMap", "Point");
  _aimAction = asset->FindAction("PlayerMap", "Aim");
  if (_pointAction) {
    _pointAction->performed().Connect(this, [this](const engine::InputCallbackContext& c) {
      cursorPosition = c.ReadValue<engine::Vec2>();
      Anchor(cursorPosition);
    });
  }
  if (_aimAction) {
    _aimAction->performed().Connect(this, [this](const engine::InputCallbackContext& c) {
      _lastGamepadVector = c.ReadValue<engine::Vec2>();
    });
    // Without this reset the last stick vector would stay stored after release, and Update would
    // go on pushing the cursor outward.
    _aimAction->canceled().Connect(
        this, [this](const engine::InputCallbackContext&) { _lastGamepadVector = {}; });
  }
}

void ShootingCursor::OnDisable() {
  if (_pointAction) _pointAction->performed().Disconnect(this);
  if (_aimAction) {
    _aimAction->performed().Disconnect(this);
    _aimAction->canceled().Disconnect(this);
  }
  // OnEnable finds the actions afresh, and cleared pointers make a repeated disable harmless.
  _pointAction = _aimAction = nullptr;
  // The pointer was hidden for the cursor's sake.
  if (Instance == this && engine::Input::editorMode()) engine::Screen::SetCursorVisible(true);
}

const std::string& ShootingCursor::CurrentScheme() const {
  if (engine::PlayerInput* input = playerInput.Get()) return input->currentControlScheme();
  engine::InputSystem* system = engine::InputSystem::Instance();
  return system ? system->currentControlScheme() : kNoScheme;
}

void ShootingCursor::Update() {
  if (Instance != this || !engine::Input::editorMode()) return;
  // A scheme that matches neither name leaves _usingGamepad as it was.
  const std::string& scheme = CurrentScheme();
  if (scheme == mouseScheme) {
    _usingGamepad = false;
    // Undoes the hiding done by DisableGamepadCursor once the player moves to the mouse.
    if (_disableGamepadCursor) ShowCursor(true);
  } else if (scheme == gamepadScheme) {
    _usingGamepad = true;
  }
  // The mouse needs no work per frame, since its callback has already placed the cursor.
  if (!_usingGamepad || _disableGamepadCursor) return;

  const engine::Vec2 center{static_cast<float>(engine::Screen::width() / 2),
                            static_cast<float>(engine::Screen::height() / 2)};
  const float dt = engine::Time::deltaTime();
  if (_lastGamepadVector.SqrMagnitude() < kStickRest) {
    // At the default speed of 1000 the drift back is 1000 / 20 = 50 pixels per second.
    cursorPosition += (center - cursorPosition).Normalized() * (cursorSpeed / 20 * dt);
  } else {
    const engine::Vec2 old = cursorPosition;
    // The stick's length does not matter, only its direction. At speed 1000 and dt 0.016 the
    // cursor moves 16 pixels along the stick and 2 toward the centre, so pushing straight out
    // gains 14.
    cursorPosition += _lastGamepadVector.Normalized() * (cursorSpeed * dt) +
                      (center - old).Normalized() * (cursorSpeed * 0.125f * dt);
    engine::Vec2 out = cursorPosition - center;
    // With fixedDistance 100, an offset of (150, 0) becomes (100, 0). A point the mouse left far
    // outside is pulled onto the circle by the first stick push.
    if (out.Magnitude() > fixedDistance) cursorPosition = center + out.Normalized() * fixedDistance;
  }
  Anchor(cursorPosition);
}

void ShootingCursor::Anchor(engine::Vec2 screenPoint) {
  engine::RectTransform* cursor = cursorTransform.Get();
  engine::Canvas* c = canvas.Get();
  engine::RectTransform* area = c ? c->GetComponent<engine::RectTransform>() : nullptr;
  if (cursor && area) PlaceAtScreenPoint(*cursor, *area, c->eventCamera(), screenPoint);
}

void ShootingCursor::ShowCursor(bool shown) {
  if (engine::RectTransform* cursor = cursorTransform.Get()) cursor->gameObject()->SetActive(shown);
}

void ShootingCursor::EnableGamepadCusor() {
  ShowCursor(true);
  _disableGamepadCursor = false;
}

void ShootingCursor::DisableGamepadCursor() {
  // With the mouse in use the cursor stays visible, but the flag is still set and holds back
  // gamepad motion later.
  if (_usingGamepad) ShowCursor(false);
  _disableGamepadCursor = true;
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::ShootingCursor)
