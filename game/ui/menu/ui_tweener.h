#pragma once

#include "engine/data/scene_event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace corvel::UI {

// Animates its own object in and out for a Panel, in real time so menus move while the game is
// paused. A new animation replaces the one running.
class UITweener : public engine::Component {
  ENGINE_COMPONENT(UITweener, engine::Component)
 public:
  float duration = 0.1f;

  void Fields(engine::Archive& a) override;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Straight to the hidden state.
  virtual void SetOff() = 0;

 protected:
  // Cancels the running tween and keeps the new one, set to real time.
  engine::TweenHandle Replace(engine::TweenHandle handle);
  void CancelRunning();

 private:
  engine::TweenId _running = 0;
};

class AlphaTween : public UITweener {
  ENGINE_COMPONENT(AlphaTween, UITweener)
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Awake() override;
  void Show() override;
  void Hide() override;
  void SetOff() override;
};

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

class MoveTween : public UITweener {
  ENGINE_COMPONENT(MoveTween, UITweener)
 public:
  engine::Ease easeType = engine::Ease::Linear;
  Direction entranceFrom = Direction::Up;
  float moveAmount = 0;
  engine::Vec3 moveVector;
  engine::Vec3 startPosition;
  engine::Ref<engine::RectTransform> rectTransform;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void Show() override;
  void Hide() override;
  void SetOff() override;

  // The offset of the hidden place from the shown one.
  static engine::Vec3 MoveVectorFor(Direction from, float amount);
};

class ScaleTween : public UITweener {
  ENGINE_COMPONENT(ScaleTween, UITweener)
 public:
  engine::Ease easeType = engine::Ease::Linear;
  float startScaleX = 1;
  float startScaleY = 1;
  engine::SceneEvent<> OnShowComplete;
  engine::SceneEvent<> OnHideStart;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void SetOff() override { Hide(); }
};

}  // namespace corvel::UI

ENGINE_ENUM_NAMES(corvel::UI::Direction, "Up", "Down", "Left", "Right");
