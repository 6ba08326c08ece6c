/*
 * Drives a virtual mouse from the gamepad and keeps a cursor image at the same screen point.
 * OnEnable adds the device and hooks MotionStep to the input system's afterUpdate; OnDisable
 * undoes both. MotionStep then rides the selection, rests, or follows the stick, while Update
 * handles the handover when the control scheme changes. Moves and clicks enter as input events
 * under the virtual mouse's id.
 */
#include "game/player/gamepad_cursor.h"

#include <algorithm>

#include "engine/data/scene_event.h"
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
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selection_scope.h"
#include "game/player/ui_placement.h"

namespace corvel::Player {

namespace {
// CurrentScheme returns a reference, so its empty fallback has to outlive the call.
const std::string kNoScheme;
// Pixels inside a selected control's left edge where the riding pointer sits.
constexpr float kRideInset = 10;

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
  a.Field("freeOutsideMenus", freeOutsideMenus);
  a.Field("waitForGamepad", waitForGamepad);
}

void GamepadCursor::Awake() {
  if (!waitForGamepad) return;
  SetEnabled(false);
  ShowImage(false);
}

bool GamepadCursor::InUse() const {
  return freeOutsideMenus || engine::SelectionScope::current() != nullptr;
}

const std::string& GamepadCursor::CurrentScheme() const {
  // The player's own scheme comes before the system-wide one. The empty fallback matches neither
  // known scheme, so ApplyScheme then changes nothing.
  if (engine::PlayerInput* input = playerInput.Get()) return input->currentControlScheme();
  engine::InputSystem* system = engine::InputSystem::Instance();
  return system ? system->currentControlScheme() : kNoScheme;
}

void GamepadCursor::OnEnable() {
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input) return;
  _currentMouse = &input->mouse();
  ApplyScheme(CurrentScheme());
  // Recorded here so the first Update doesn't take the scheme just applied for a change.
  previousControlScheme = CurrentScheme();
  if (!_virtualMouse || input->FindDevice(_virtualMouse->id()) != _virtualMouse) {
    _virtualMouse = static_cast<engine::Mouse*>(input->AddDevice(VirtualMouseLayout));
  }
  if (!_virtualMouse) return;
  if (engine::PlayerInput* player = playerInput.Get()) player->user().Pair(_virtualMouse);
  const engine::Vec2 center = ScreenCenter();
  Anchor(center);
  MoveVirtualMouse(center, {});
  // Connected under `this`, the same key OnDisable disconnects with.
  input->afterUpdate().Connect(this, [this] { MotionStep(); });
}

void GamepadCursor::OnDisable() {
  // Switched off, it is no pointer at all: neither its image nor its virtual mouse stays.
  ShowImage(false);
  // Done before the input system is looked up, so the system pointer comes back even when there is
  // none.
  engine::Screen::SetCursorVisible(true);
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input) return;
  input->afterUpdate().Disconnect(this);
  if (_virtualMouse) {
    if (engine::PlayerInput* player = playerInput.Get()) player->user().Unpair(_virtualMouse);
    input->RemoveDevice(_virtualMouse);
    // A null device turns Update, MotionStep and the event senders into no-ops, and makes the next
    // OnEnable add a new one.
    _virtualMouse = nullptr;
  }
}

void GamepadCursor::ApplyScheme(const std::string& scheme) {
  if (scheme == mouseScheme) {
    ShowImage(false);
    engine::Screen::SetCursorVisible(true);
  } else if (scheme == gamepadScheme) {
    ShowImage(InUse());
    engine::Screen::SetCursorVisible(false);
  }
}

void GamepadCursor::Update() {
  engine::InputSystem* input = engine::InputSystem::Instance();
  const std::string& scheme = CurrentScheme();
  // Without a virtual mouse the old scheme stays recorded, so the change is still handled once the
  // device exists.
  if (!input || !_virtualMouse || scheme == previousControlScheme) return;
  if (scheme == mouseScheme) {
    ShowImage(false);
    engine::Screen::SetCursorVisible(true);
    // The system pointer takes over where the virtual one stood.
    input->WarpMouse(_virtualMouse->position());
  } else if (scheme == gamepadScheme) {
    engine::Screen::SetCursorVisible(false);
    // The other way round, the virtual pointer starts from the mouse's place, with a zero delta
    // because this is a jump and not a movement. The image is left to MotionStep, which shows or
    // hides it.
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
  // Refreshed at each step because a selection scope can open or close without any change of
  // scheme.
  if (CurrentScheme() == gamepadScheme) ShowImage(InUse());
  const engine::Vec2 from = _virtualMouse->position();
  if (engine::SelectionScope::current()) {
    RideSelection(from);
    return;
  }
  if (!freeOutsideMenus) {
    // The pointer rests where it is, but a press still held from free movement is released first.
    SendButton(false, from);
    return;
  }
  // Menus run while the game is paused, so the pointer moves in real time.
  const float step = cursorSpeed * engine::Time::unscaledDeltaTime();
  // At speed 1000 and a frame of 0.02 s the step is 20 pixels, so a half-tilted stick moves the
  // pointer 10.
  const engine::Vec2 delta = pad->leftStick() * step;
  engine::Vec2 position = from + delta;
  position.x = std::clamp(position.x, 0.0f, static_cast<float>(engine::Screen::width()));
  position.y = std::clamp(position.y, 0.0f, static_cast<float>(engine::Screen::height()));
  // The delta is not clamped: pushing 10 pixels left at x = 0 keeps the position at 0 but still
  // reports -10.
  MoveVirtualMouse(position, delta);
  SendButton(pad->southPressed(), position);
  Anchor(position);
}

void GamepadCursor::RideSelection(engine::Vec2 from) {
  // A press begun off the screen must not stay down on it.
  SendButton(false, from);
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const auto* rect = selected ? selected->GetComponent<engine::RectTransform>() : nullptr;
  // With nothing selected the pointer and its image stay where they were.
  if (!rect) return;
  // Just inside the control's left edge, so the pointer hovers it without hiding its label.
  const engine::Rect area = rect->screenRect();
  // A control at x = 100 that is 200 wide puts the pointer at 110. One only 12 wide puts it at
  // 106, its middle, so the inset never passes the centre.
  const engine::Vec2 at{area.x + std::min(kRideInset, area.width / 2), area.center().y};
  // An unmoved control sends no move event, while one that scrolls or changes takes the pointer
  // along.
  if (!(at == from)) MoveVirtualMouse(at, at - from);
  Anchor(at);
}

void GamepadCursor::SendButton(bool pressed, engine::Vec2 at) {
  engine::InputSystem* input = engine::InputSystem::Instance();
  // Only a change of state is sent, so a held button gives one down and later one up, and callers
  // may pass the current state at every step.
  if (!input || !_virtualMouse || pressed == _previousMouseState) return;
  engine::InputEvent click;
  click.type =
      pressed ? engine::InputEvent::Type::MouseButtonDown : engine::InputEvent::Type::MouseButtonUp;
  click.device = _virtualMouse->id();
  click.code = static_cast<int>(engine::MouseButton::Left);
  click.position = at;
  input->Apply(click);
  _previousMouseState = pressed;
}

void GamepadCursor::MoveVirtualMouse(engine::Vec2 position, engine::Vec2 delta) {
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input || !_virtualMouse) return;
  engine::InputEvent move;
  move.type = engine::InputEvent::Type::MouseMove;
  move.device = _virtualMouse->id();
  move.position = position;
  move.delta = delta;
  // MotionStep reads the position back from the device as the start of its next move, so the
  // device and not this component holds the pointer's place.
  input->Apply(move);
}

void GamepadCursor::Anchor(engine::Vec2 screenPoint) {
  engine::RectTransform* cursor = cursorTransform.Get();
  const engine::RectTransform* area = canvasTransform.Get();
  if (!cursor || !area) return;
  const engine::Canvas* c = area->GetComponent<engine::Canvas>();
  // When the area has a Canvas, its event camera is used even if null; mainCamera serves only an
  // area without one.
  const engine::Camera* camera = c ? c->eventCamera() : mainCamera.Get();
  PlaceAtScreenPoint(*cursor, *area, camera, screenPoint);
}

void GamepadCursor::ShowImage(bool shown) {
  engine::RectTransform* cursor = cursorTransform.Get();
  if (engine::Image* image = cursor ? cursor->GetComponent<engine::Image>() : nullptr) {
    // Only the Image is switched, so Anchor can go on placing the transform while it is hidden.
    image->SetEnabled(shown);
  }
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::GamepadCursor)
// Scenes switch it with the device in use (InputDetector's events).
ENGINE_REGISTER_METHOD(corvel::Player::GamepadCursor, SetEnabled)
