/*
 * Takes menu objects between a shown and a hidden state by tweening their alpha, anchored position
 * or scale. Show and Hide build a tween and pass it to Replace, which drops the component's
 * previous one, so a quick Show after Hide starts from wherever the object has got to. The alpha
 * and move versions skip their work when the component they act on is absent, which is also the
 * case before Awake or Start has looked it up.
 */
#include "game/ui/menu/ui_tweener.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(AlphaTween)
ENGINE_REGISTER_COMPONENT(MoveTween)
ENGINE_REGISTER_COMPONENT(ScaleTween)

void UITweener::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("duration", duration);
}

// The new tween already exists when this runs, being the argument, so the old one is cancelled by
// id to leave the new one alone. The handle is returned so that callers can still add easing or a
// completion callback.
engine::TweenHandle UITweener::Replace(engine::TweenHandle handle) {
  CancelRunning();
  _running = handle.id();
  return handle.SetIgnoreTimeScale();
}

// Zero means no tween. The id is not cleared when a tween finishes by itself, so Cancel may be
// given one that has already ended.
void UITweener::CancelRunning() {
  if (_running) engine::Tweens::Cancel(_running);
  _running = 0;
}

void AlphaTween::Awake() { canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>(); }

void AlphaTween::Show() {
  if (engine::CanvasGroup* group = canvasGroup.Get())
    Replace(engine::Tweens::Alpha(group, 1, duration));
}

void AlphaTween::Hide() {
  if (engine::CanvasGroup* group = canvasGroup.Get())
    Replace(engine::Tweens::Alpha(group, 0, duration));
}

void AlphaTween::SetOff() {
  CancelRunning();
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

void MoveTween::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("easeType", easeType);
  a.Field("entranceFrom", entranceFrom);
  a.Field("moveAmount", moveAmount);
}

// The offset points to the side the object enters from: Left with 200 gives (-200, 0, 0), so it
// hides to the left and moves right when shown.
engine::Vec3 MoveTween::MoveVectorFor(Direction from, float amount) {
  switch (from) {
    case Direction::Up: return {0, amount, 0};
    case Direction::Down: return {0, -amount, 0};
    case Direction::Left: return {-amount, 0, 0};
    case Direction::Right: return {amount, 0, 0};
  }
  return {};
}

// The position at this moment becomes the shown place for good, so the object must be laid out
// there and not at its hidden place.
void MoveTween::Start() {
  moveVector = MoveVectorFor(entranceFrom, moveAmount);
  rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = rectTransform.Get()) {
    engine::Vec2 anchored = rect->anchoredPosition();
    startPosition = {anchored.x, anchored.y, 0};
  }
}

void MoveTween::Show() {
  if (engine::RectTransform* rect = rectTransform.Get()) {
    Replace(engine::Tweens::MoveAnchored(rect, {startPosition.x, startPosition.y}, duration))
        .SetEase(easeType);
  }
}

void MoveTween::Hide() {
  if (engine::RectTransform* rect = rectTransform.Get()) {
    engine::Vec3 away = startPosition + moveVector;
    // Starting at (10, 20) with Up and 300, the object leaves for (10, 320). No ease is set here;
    // easeType shapes the entrance only.
    Replace(engine::Tweens::MoveAnchored(rect, {away.x, away.y}, duration));
  }
}

void MoveTween::SetOff() {
  // A tween still running would go on moving the object after the position is set below.
  CancelRunning();
  if (engine::RectTransform* rect = rectTransform.Get()) {
    engine::Vec3 away = startPosition + moveVector;
    rect->SetAnchoredPosition({away.x, away.y});
  }
}

void ScaleTween::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("easeType", easeType);
  a.Field("startScaleX", startScaleX);
  a.Field("startScaleY", startScaleY);
  a.Field("OnShowComplete", OnShowComplete);
  a.Field("OnHideStart", OnHideStart);
}

void ScaleTween::Awake() { transform().SetLocalScale({startScaleX, startScaleY, 1}); }

void ScaleTween::Show() {
  // Only x and y are animated; z is read back so that the tween keeps it.
  float z = transform().localScale().z;
  Replace(engine::Tweens::Scale(gameObject(), {1, 1, z}, duration))
      .SetEase(easeType)
      .SetOnComplete([this] { OnShowComplete.Invoke(); });
}

void ScaleTween::Hide() {
  // Raised before the tween is made, so listeners run while the object still has its shown size.
  // SetOff also comes through here and raises it too.
  OnHideStart.Invoke();
  float z = transform().localScale().z;
  Replace(engine::Tweens::Scale(gameObject(), {startScaleX, startScaleY, z}, duration));
}

}  // namespace corvel::UI
