#pragma once

#include <string_view>

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/core/any_ref.h"
#include "game/core/event.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace corvel {

enum class JoystickType { left = 0, right = 1 };

// A touch joystick on one half of the screen. The first finger on its half drags the handle from
// the touch centre (where the finger landed, or the resting background when the fixed option is
// on). The right joystick aims itself at the nearest monster while it is released or held near its
// centre; dragged past maxRadius - 10 it aims where the finger points.
class Joystick : public engine::Component {
  ENGINE_COMPONENT(Joystick, engine::Component)
 public:
  // Posted after the fixed-joystick option changes.
  static constexpr std::string_view JoystickFixed = "UpdateJoystickFixed";
  // Preference key of the fixed option (1: fixed).
  static constexpr std::string_view FixedJoystickKey = "FixedJoystick";

  engine::Ref<engine::Camera> UIcamera;  // none: a screen-space overlay canvas
  JoystickType joystickType = JoystickType::left;
  float maxRadius = 100;  // screen pixels

  // Once when a finger lands, every frame while it is down, once when it lifts.
  Event<> started;
  Event<> performed;
  Event<> canceled;
  // Every frame while a finger is down with Dir, and once with (0, 0) when it lifts.
  Event<engine::Vec2> OnValueChanged;

  engine::Ref<engine::RectTransform> backGround;
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::RectTransform> direction;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The aim or steering direction: for the left joystick the finger's offset in pixels; for the
  // right one the unit direction to the nearest monster unless dragged past maxRadius - 10.
  engine::Vec2 Dir();

  bool OnTouch() const { return _onTouch; }
  int TouchIndex() const { return _touchIndex; }
  float moveRadius() const { return _moveRadius; }
  engine::Vec2 touchcenter() const { return _touchcenter; }
  engine::Vec2 sPos() const { return _sPos; }
  static bool FixedOption();

 private:
  void ProcessTouch(engine::Vec2 position);
  void StopDragging();
  void OnFixedChanged();
  void ShowBackground(bool shown);
  void PlaceHandle(engine::Vec2 screenOffset);

  engine::Vec2 _sPos;
  bool _onTouch = false;
  int _touchIndex = -1;
  float _moveRadius = 0;
  engine::Vec2 _touchcenter;
  const engine::Vec2 _default{};
  engine::Vec2 _dir;
  engine::Vec2 _targetDir;
};

}  // namespace corvel

ENGINE_ENUM_NAMES(corvel::JoystickType, "left", "right");
