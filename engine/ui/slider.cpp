/*
 * Turns presses, drags and navigation moves into a value and shows it by moving the anchors of a
 * fill and a handle. Values set from outside pass through Set, which clamps, stores, redraws and
 * then raises the event. Drags arrive as a 0 to 1 position from the base class and are mapped onto
 * the range first.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"

namespace engine {

void Slider::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("fillRect", fillRect);
  a.Field("handleRect", handleRect);
  a.Field("direction", direction);
  a.Field("minValue", minValue_);
  a.Field("maxValue", maxValue_);
  a.Field("wholeNumbers", wholeNumbers);
  a.Field("value", value_);
  a.Field("onValueChanged", onValueChanged);
}

void Slider::Start() {
  // Assigned directly, so bringing the starting value into range raises no event.
  value_ = Clamped(value_);
  UpdateVisuals();
}

bool Slider::horizontal() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float v) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  // An unchanged value ends here, so a listener that sets the same value again does not loop.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  // Raised last, so listeners that read value() already see the new number.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Needed even when Set returns early: value 5 in 0..10 sits at 0.5, but with a minimum of 4 it
  // belongs at about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero.
  if (maxValue_ == minValue_) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue_, maxValue_, Clamp01(n))); }

// With RightToLeft and n = 0.25, the fill spans 0.75 to 1 in x and the handle sits at 0.75; the
// other axis stays stretched over 0 to 1.
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    if (reversed()) {
      (axis == 0 ? lo.x : lo.y) = 1 - n;
    } else {
      (axis == 0 ? hi.x : hi.y) = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed() ? 1 - n : n;
    Vec2 lo{0, 0}, hi{1, 1};
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

// The track is the area the handle (or else the fill) slides in.
RectTransform* Slider::MovingPart() const { return handleRect ? handleRect.Get() : fillRect.Get(); }

void Slider::DragTo(float along) { SetNormalizedValue(reversed() ? 1 - along : along); }

void Slider::OnMove(AxisEventData& e) {
  if (!IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  float step = wholeNumbers ? 1 : (maxValue_ - minValue_) * 0.1f;
  // TopToBottom has its low end at the top, so Up must lower the value there.
  float sign = reversed() ? -1 : 1;
  if (!MovesAlong(e) || navigation.mode == NavigationMode::Explicit) {
    Selectable::OnMove(e);
    return;
  }
  bool forward = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
  SetValue(value_ + (forward ? step : -step) * sign);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Slider)
