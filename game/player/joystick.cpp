/*
 * Turns touches on one half of the screen into a direction and start, hold and end events. Update
 * looks for a finger each frame: ProcessTouch anchors a new touch or measures the drag from that
 * anchor, and StopDragging resets everything once no finger is left. Dir then chooses between the
 * finger's offset and, for the right joystick, an aim at the nearest monster.
 */
#include "game/player/joystick.h"

#include "engine/data/type_registry.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/player/gun.h"
#include "game/player/player_controller.h"
#include "game/player/ui_placement.h"

namespace corvel {

void Joystick::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("UIcamera", UIcamera);
  a.Field("joystickType", joystickType);
  a.Field("maxRadius", maxRadius);
  a.Field("backGround", backGround);
  a.Field("handle", handle);
  a.Field("direction", direction);
}

bool Joystick::FixedOption() {
  return engine::Preferences::Shared().GetInt(FixedJoystickKey, 0) == 1;
}

void Joystick::Awake() {
  AddObserver(Handler::Of<&Joystick::OnFixedChanged>(this), JoystickFixed);
  if (engine::RectTransform* d = direction.Get()) d->gameObject()->SetActive(false);
  if (engine::RectTransform* bg = backGround.Get()) {
    // The resting place is saved before any touch can move the background; StopDragging and
    // OnFixedChanged put it back there.
    _sPos = bg->gameObject()->transform().localPosition().xy();
    ShowBackground(FixedOption());
  }
}

void Joystick::OnDestroy() {
  RemoveObserver(Handler::Of<&Joystick::OnFixedChanged>(this), JoystickFixed);
}

void Joystick::Update() {
  // Searched afresh each frame, because a finger's index can change when another lifts. A finger
  // that crosses to the other half ends the drag here.
  _touchIndex = -1;
  const int half = engine::Screen::width() / 2;
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    float x = engine::Input::GetTouch(i).position.x;
    // On a screen 1000 wide, x = 500 belongs to the left joystick and 501 to the right.
    bool onMyHalf = joystickType == JoystickType::left ? x <= half : x > half;
    if (onMyHalf) {
      _touchIndex = i;
      break;
    }
  }
  if (_touchIndex < 0) {
    StopDragging();
    return;
  }
  ProcessTouch(engine::Input::GetTouch(_touchIndex).position);
  OnValueChanged.Invoke(Dir());
  performed.Invoke();
}

void Joystick::OnDisable() { StopDragging(); }

void Joystick::ProcessTouch(engine::Vec2 position) {
  engine::RectTransform* bg = backGround.Get();
  // The first frame of a touch only sets the centre and raises started. _dir stays zero until the
  // next frame, even if the finger landed off a fixed centre.
  if (!_onTouch) {
    _onTouch = true;
    if (FixedOption() && bg) {
      _touchcenter = engine::RectTransformUtility::WorldToScreenPoint(
          UIcamera.Get(), bg->gameObject()->transform().position());
    } else {
      _touchcenter = position;
      engine::RectTransform* area = GetComponent<engine::RectTransform>();
      engine::Vec2 local;
      if (bg && area &&
          engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, position,
                                                                           UIcamera.Get(), local)) {
        PlaceInParent(*bg, local);
      }
      ShowBackground(true);
    }
    PlaceHandle({});
    started.Invoke();
    return;
  }
  // With maxRadius 100, an offset of (120, 160) has length 200: _dir and _moveRadius keep the full
  // values and only the handle is pulled in, to (60, 80). A finger back exactly on the centre
  // keeps the last _dir.
  engine::Vec2 offset = position - _touchcenter;
  // Any offset off the centre steers, straight horizontal and vertical drags included.
  if (offset.x != 0 || offset.y != 0) _dir = offset;
  _moveRadius = offset.Magnitude();
  if (_moveRadius > maxRadius) offset = offset * (maxRadius / _moveRadius);
  PlaceHandle(offset);
}

void Joystick::StopDragging() {
  // Update calls this on every frame without a finger, so the check keeps canceled to once per
  // touch.
  if (!_onTouch) return;
  _touchIndex = -1;
  _onTouch = false;
  _dir = {};
  _moveRadius = 0;
  PlaceHandle({});
  if (engine::RectTransform* bg = backGround.Get()) PlaceInParent(*bg, _sPos);
  ShowBackground(FixedOption());
  // Sent after the state is cleared, so a listener that asks OnTouch or moveRadius already sees
  // the touch ended.
  OnValueChanged.Invoke(_default);
  canceled.Invoke();
}

void Joystick::OnFixedChanged() {
  if (engine::RectTransform* bg = backGround.Get()) PlaceInParent(*bg, _sPos);
  ShowBackground(FixedOption());
  PlaceHandle({});
}

void Joystick::ShowBackground(bool shown) {
  if (engine::RectTransform* bg = backGround.Get()) bg->gameObject()->SetActive(shown);
}

void Joystick::PlaceHandle(engine::Vec2 screenOffset) {
  engine::RectTransform* h = handle.Get();
  if (!h) return;
  // The offset is in screen pixels; the handle's parent may be scaled by its canvas.
  engine::Transform* parent = h->gameObject()->transform().parent();
  // At a parent scale of 2, an offset of 60 pixels becomes 30 local units. Only x is read, so the
  // scale is taken as the same on both axes; a scale of 0 skips the division.
  float scale = parent ? parent->lossyScale().x : 1.0f;
  PlaceInParent(*h, scale != 0 ? screenOffset / scale : screenOffset);
}

namespace {
// Where a monster is struck: its collider's centre, which need not be its position.
engine::Vec2 StrikePoint(const engine::Transform& monster) {
  const engine::Collider2D* body = monster.gameObject()->GetComponent<engine::Collider2D>();
  if (!body) return monster.position().xy();
  // The offset is in the monster's own frame, so TransformPoint applies its rotation and scale
  // too.
  const engine::Vec2 offset = body->offset();
  return monster.TransformPoint({offset.x, offset.y, 0}).xy();
}
}  // namespace

engine::Vec2 Joystick::Dir() {
  // With maxRadius 100, a drag of 90 still aims at the monster and 91 follows the finger. Without
  // a hero, pooler or monster the finger's offset is used as well, which is zero when released.
  // That offset is in pixels, not unit length, so callers should not rely on the length.
  if (joystickType == JoystickType::left || _moveRadius > maxRadius - 10) return _dir;
  Player::PlayerController* hero = Player::PlayerController::Instance;
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  if (!hero || !pooler) return _dir;
  const engine::Transform& heroTransform = hero->transform();
  engine::Transform* monster = pooler->GetNearEnmey(heroTransform);
  if (!monster) return _dir;
  const engine::Vec2 target = StrikePoint(*monster);
  // Aimed from the gun's barrels, not the hero's feet, so the rounds fly through the monster.
  const Player::Gun* gun = hero->gun.Get();
  _targetDir = gun ? gun->AimAt(target) : (target - heroTransform.position().xy()).Normalized();
  return _targetDir;
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::Joystick)
