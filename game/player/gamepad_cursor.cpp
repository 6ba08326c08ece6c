/*
 * Drives a virtual mouse from the gamepad and keeps a cursor image at its position. OnEnable adds
 * the device and hooks MotionStep to the input system's afterUpdate; each step turns stick and
 * button into mouse events and then places the image. Update watches the control scheme and hands
 * the position from one mouse to the other when it changes. OnDisable takes the hook, the pairing
 * and the device away again.
 */
#include "game/player/gamepad_cursor.h"

#include <algorithm>

#include "engine/data/type_registry.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/player/ui_placement.h"

namespace corvel::Player {

namespace {
// CurrentScheme returns a reference, so its fallback has to outlive the call.
const std::string kNoScheme;

// The halves are whole pixels: a width of 1921 gives 960.
engine::Vec2 ScreenCenter() {
  return {static_cast<float>(engine::Screen::width() / 2),
          static_cast<float>(engine::Screen::height() / 2)};
}
}  // namespace

void GamepadCursor::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerInput", playerInput);
  a.Field("cursorTransform", cursorTransform);
  a.Field("canvasTransform", canvasTransform);
  a.Field("mainCamera", mainCamera);
  a.Field("cursorSpeed", cursorSpeed);
}

const std::string& GamepadCursor::CurrentScheme() const {
  // The scheme of the assigned PlayerInput goes before that of the input system.
  if (engine::PlayerInput* input = playerInput.Get()) return input->currentControlScheme();
  engine::InputSystem* system = engine::InputSystem::Instance();
  return system ? system->currentControlScheme() : kNoScheme;
}

void GamepadCursor::OnEnable() {
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input) return;
  _currentMouse = &input->mouse();
  ApplyScheme(CurrentScheme());
  // Recorded at once, so the first Update sees no change and does not move either pointer.
  previousControlScheme = CurrentScheme();
  if (!_virtualMouse || input->FindDevice(_virtualMouse->id()) != _virtualMouse) {
    _virtualMouse = static_cast<engine::Mouse*>(input->AddDevice(VirtualMouseLayout));
  }
  if (!_virtualMouse) return;
  if (engine::PlayerInput* player = playerInput.Get()) player->user().Pair(_virtualMouse);
  const engine::Vec2 center = ScreenCenter();
  // Image and device start at the same point, before any stick movement.
  Anchor(center);
  MoveVirtualMouse(center, {});
  input->afterUpdate().Connect(this, [this] { MotionStep(); });
}

void GamepadCursor::OnDisable() {
  // Comes before the early return, so a system pointer hidden for the gamepad is shown again even
  // without an input system.
  engine::Screen::SetCursorVisible(true);
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input) return;
  // Unhooked first, so no motion step runs while the device is being taken away.
  input->afterUpdate().Disconnect(this);
  if (_virtualMouse) {
    if (engine::PlayerInput* player = playerInput.Get()) player->user().Unpair(_virtualMouse);
    input->RemoveDevice(_virtualMouse);
    _virtualMouse = nullptr;
  }
}

// A scheme that is neither of the two leaves image and pointer as they were.
void GamepadCursor::ApplyScheme(const std::string& scheme) {
  if (scheme == mouseScheme) {
    ShowImage(false);
    engine::Screen::SetCursorVisible(true);
  } else if (scheme == gamepadScheme) {
    ShowImage(true);
    engine::Screen::SetCursorVisible(false);
  }
}

void GamepadCursor::Update() {
  engine::InputSystem* input = engine::InputSystem::Instance();
  const std::string& scheme = CurrentScheme();
  // Returning here leaves previousControlScheme alone, so a change that comes while there is no
  // virtual mouse is handled once there is one.
  if (!input || !_virtualMouse || scheme == previousControlScheme) return;
  if (scheme == mouseScheme) {
    ShowImage(false);
    engine::Screen::SetCursorVisible(true);
    // The system pointer continues where the virtual one stood; the other branch does the reverse.
    input->WarpMouse(_virtualMouse->position());
  } else if (scheme == gamepadScheme) {
    ShowImage(true);
    engine::Screen::SetCursorVisible(false);
    const engine::Vec2 at = _currentMouse ? _currentMouse->position() : ScreenCenter();
    MoveVirtualMouse(at, {});
    Anchor(at);
  }
  previousControlScheme = scheme;
}

void GamepadCursor::MotionStep() {
  engine::InputSystem* input = engine::InputSystem::Instance();
  engine::Gamepad* pad = input ? input->currentGamepad() : nullptr;
  if (!_virtualMouse || !pad) return;
  // Menus run while the game is paused, so the pointer moves in real time.
  const float step = cursorSpeed * engine::Time::unscaledDeltaTime();
  // At speed 1000, a full stick and a frame of 0.016 seconds move the pointer 16 pixels.
  const engine::Vec2 delta = pad->leftStick() * step;
  engine::Vec2 position = _virtualMouse->position() + delta;
  position.x = std::clamp(position.x, 0.0f, static_cast<float>(engine::Screen::width()));
  position.y = std::clamp(position.y, 0.0f, static_cast<float>(engine::Screen::height()));
  // The move goes out before the click, so the button event meets a pointer already at the new
  // position. At a screen edge the position stands still, but delta still reports the stick's
  // movement.
  MoveVirtualMouse(position, delta);
  const bool pressed = pad->southPressed();
  // Only a change of the button makes an event, so holding it sends one down and, on release, one
  // up.
  if (pressed != _previousMouseState) {
    engine::InputEvent click;
    click.type = pressed ? engine::InputEvent::Type::MouseButtonDown
                         : engine::InputEvent::Type::MouseButtonUp;
    click.device = _virtualMouse->id();
    click.code = static_cast<int>(engine::MouseButton::Left);
    click.position = position;
    input->Apply(click);
    _previousMouseState = pressed;
  }
  Anchor(position);
}

void GamepadCursor::MoveVirtualMouse(engine::Vec2 position, engine::Vec2 delta) {
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input || !_virtualMouse) return;
  engine::InputEvent move;
  move.type = engine::InputEvent::Type::MouseMove;
  move.device = _virtualMouse->id();
  move.position = position;
  move.delta = delta;
  input->Apply(move);
}

void GamepadCursor::Anchor(engine::Vec2 screenPoint) {
  engine::RectTransform* cursor = cursorTransform.Get();
  const engine::RectTransform* area = canvasTransform.Get();
  if (!cursor || !area) return;
  const engine::Canvas* c = area->GetComponent<engine::Canvas>();
  // A canvas on the area decides with its own event camera, even a null one; mainCamera serves
  // when there is no canvas.
  const engine::Camera* camera = c ? c->eventCamera() : mainCamera.Get();
  PlaceAtScreenPoint(*cursor, *area, camera, screenPoint);
}

void GamepadCursor::ShowImage(bool shown) {
  engine::RectTransform* cursor = cursorTransform.Get();
  if (engine::Image* image = cursor ? cursor->GetComponent<engine::Image>() : nullptr) {
    // Only the image is switched, so the hidden cursor's transform can still be placed.
    image->SetEnabled(shown);
  }
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::GamepadCursor)
