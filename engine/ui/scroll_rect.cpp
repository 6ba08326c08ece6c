/*
 * Scrolls a content rectangle inside a viewport and keeps scroll bars in step with it. Drags, the
 * wheel and bar changes all become a screen-pixel offset for MoveContent, which shifts the
 * content's anchoredPosition, while UpdateBounds pulls the content back into range and writes the
 * outcome to the bars. The scroll position is not stored but measured from the two screen
 * rectangles when needed, so it depends on layout being current. UpdateBounds sets the bars
 * without notifying, which keeps their listeners from moving the content again.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Scrollbar::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("handleRect", handleRect);
  a.Field("direction", direction);
  a.Field("value", value_);
  a.Field("size", size_);
  a.Field("onValueChanged", onValueChanged);
}

void Scrollbar::Start() { UpdateVisuals(); }

void Scrollbar::Set(float v, bool notify) {
  // Clamping before the comparison means a push past either end counts as no change, so listeners
  // are not called.
  v = Clamp01(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  s = Clamp01(s);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  // Value 0.5 with size 0.2 starts the handle at 0.4 and ends it at 0.6; value 1 starts it at 0.8,
  // so it stays on the track.
  float start = value_ * (1 - size_);
  Vec2 lo{0, 0}, hi{1, 1};
  if (direction == ScrollbarDirection::LeftToRight) {
    lo.x = start;
    hi.x = start + size_;
  } else {
    lo.y = start;
    hi.y = start + size_;
  }
  handle->SetAnchors(lo, hi);
}

void Scrollbar::DragTo(float along) {
  // The pointer holds the handle by its centre, which travels over the track less the handle.
  float free = 1 - size_;
  // Inverts the start computed in UpdateVisuals: with size 0.2, a pointer at 0.7 gives (0.7 - 0.1)
  // / 0.8 = 0.75. Set clamps pointers nearer the ends than half a handle. A handle filling the
  // track has no travel, so the value is 0.
  SetValue(free > 0 ? (along - size_ / 2) / free : 0);
}

void Scrollbar::OnMove(AxisEventData& e) {
  // A move across the bar, or one on a disabled bar, navigates to another control instead of
  // changing the value.
  if (!MovesAlong(e) || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  bool forward = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
  SetValue(value_ + (forward ? 0.1f : -0.1f));
}

void ScrollRect::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("content", content);
  a.Field("viewport", viewport);
  a.Field("horizontal", horizontal);
  a.Field("vertical", vertical);
  a.Field("scrollSensitivity", scrollSensitivity);
  a.Field("horizontalScrollbar", horizontalScrollbar);
  a.Field("verticalScrollbar", verticalScrollbar);
  a.Field("horizontalScrollbarVisibility", horizontalScrollbarVisibility);
  a.Field("verticalScrollbarVisibility", verticalScrollbarVisibility);
  a.Field("onValueChanged", onValueChanged);
}

void ScrollRect::OnEnable() {
  if (auto* ui = UiSystem::Instance()) ui->AddScrollRect(this);
  ListenToScrollbars();
}

void ScrollRect::OnDisable() {
  if (auto* ui = UiSystem::Instance()) ui->RemoveScrollRect(this);
  StopListening();
  // A drag cut off by disabling does not resume: OnDrag ignores movement until the next
  // OnBeginDrag.
  dragging_ = false;
}

void ScrollRect::ListenToScrollbars() {
  // UpdateBounds calls this on every run, so unchanged bars must not be subscribed again.
  if (verticalScrollbar == heardVertical_ && horizontalScrollbar == heardHorizontal_) return;
  StopListening();
  if (Scrollbar* bar = verticalScrollbar.Get()) {
    bar->onValueChanged.AddListener(this, [this](float v) { SetVerticalNormalizedPosition(v); });
    heardVertical_ = bar;
  }
  if (Scrollbar* bar = horizontalScrollbar.Get()) {
    bar->onValueChanged.AddListener(this, [this](float v) { SetHorizontalNormalizedPosition(v); });
    heardHorizontal_ = bar;
  }
}

void ScrollRect::StopListening() {
  // Uses the remembered bars, not the public fields, which may already name different ones.
  if (Scrollbar* bar = heardVertical_.Get()) bar->onValueChanged.RemoveListener(this);
  if (Scrollbar* bar = heardHorizontal_.Get()) bar->onValueChanged.RemoveListener(this);
  heardVertical_ = nullptr;
  heardHorizontal_ = nullptr;
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Measure(Rect& view, Rect& contentRect, Vec2& overflow) const {
  RectTransform* v = ViewRect();
  view = v ? v->screenRect() : Rect{};
  contentRect = content ? content->screenRect() : Rect{};
  overflow = {std::max(0.0f, contentRect.width - view.width),
              std::max(0.0f, contentRect.height - view.height)};
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect view, c;
  Vec2 overflow;
  Measure(view, c, overflow);
  // The x value counts from the left and y from the bottom. With a view 300 high, content 500 high
  // and the content's top 50 above the view's, y is 1 - 50 / 200 = 0.75. Content that fits reports
  // the left and top ends, 0 and 1.
  float x = overflow.x > 0 ? Clamp01((view.x - c.x) / overflow.x) : 0;
  float y = overflow.y > 0 ? Clamp01(1 - (c.yMax() - view.yMax()) / overflow.y) : 1;
  return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetHorizontalNormalizedPosition(position.x);
  SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  Rect view, c;
  Vec2 overflow;
  Measure(view, c, overflow);
  float wanted = (1 - Clamp01(y)) * overflow.y;  // content top above the viewport top
  // Moves by the difference from the present offset: for y 0.75 and an overflow of 200 the top
  // belongs 50 above, so from 20 above it moves up 30.
  MoveContent({0, wanted - (c.yMax() - view.yMax())});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  Rect view, c;
  Vec2 overflow;
  Measure(view, c, overflow);
  float wanted = Clamp01(x) * overflow.x;  // content left edge left of the viewport's
  // Negated because scrolling right moves the content left.
  MoveContent({-(wanted - (view.x - c.x)), 0});
}

void ScrollRect::MoveContent(Vec2 screenDelta) {
  RectTransform* c = content.Get();
  if (!c || (screenDelta.x == 0 && screenDelta.y == 0)) return;
  Vec3 scale{1, 1, 1};
  if (Transform* parent = c->gameObject()->transform().parent()) scale = parent->lossyScale();
  // anchoredPosition is in the parent's units, so 30 pixels under a scale of 2 become 15. An axis
  // with zero scale does not move, which avoids dividing by zero.
  Vec2 local{scale.x != 0 ? screenDelta.x / scale.x : 0,
             scale.y != 0 ? screenDelta.y / scale.y : 0};
  c->SetAnchoredPosition(c->anchoredPosition() + local);
  // Fires for corrections made by UpdateBounds too, so one drag step can invoke it twice.
  onValueChanged.Invoke();
}

void ScrollRect::ScrollIntoView(const RectTransform& target) {
  RectTransform* v = ViewRect();
  if (!v) return;
  Rect view = v->screenRect();
  Rect t = target.screenRect();
  Vec2 move;
  if (vertical) {
    if (t.yMax() > view.yMax()) move.y = -(t.yMax() - view.yMax());
    // The later test wins when a target overhangs both ends: one taller than the view is aligned
    // by its bottom edge, and below, a wider one by its left edge.
    if (t.y < view.y) move.y = view.y - t.y;
  }
  if (horizontal) {
    if (t.xMax() > view.xMax()) move.x = -(t.xMax() - view.xMax());
    if (t.x < view.x) move.x = view.x - t.x;
  }
  MoveContent(move);
}

void ScrollRect::UpdateBounds() {
  ListenToScrollbars();
  if (!content) return;
  EventSystem* es = EventSystem::current();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  // Acts only when the selection changes; otherwise the user could not scroll away from the
  // selected object.
  if (selected != lastSelected_.Get()) {
    lastSelected_ = selected;
    auto* target = selected ? selected->GetComponent<RectTransform>() : nullptr;
    if (target && selected->transform().IsChildOf(&content->gameObject()->transform())) {
      ScrollIntoView(*target);
    }
  }
  Rect view, c;
  Vec2 overflow;
  Measure(view, c, overflow);
  Vec2 move;
  if (vertical) {
    float offset = c.yMax() - view.yMax();
    // A content top 30 below the view's gives offset -30, clamped to 0, so the content moves up
    // 30. Content that fits has no overflow and is pinned to the top.
    move.y = Clamp(offset, 0, overflow.y) - offset;
  }
  if (horizontal) {
    float offset = view.x - c.x;
    move.x = -(Clamp(offset, 0, overflow.x) - offset);
  }
  // Ignores rounding residue, which would otherwise keep moving the content and firing
  // onValueChanged.
  if (std::abs(move.x) > 1e-3f || std::abs(move.y) > 1e-3f) MoveContent(move);

  // Measured again after the correction, so the bars show where the content ended up.
  Vec2 position = normalizedPosition();
  auto sync = [&](Scrollbar* bar, ScrollbarVisibility visibility, float viewSize, float contentSize,
                  float value, float over) {
    if (!bar) return;
    if (visibility == ScrollbarVisibility::AutoHide) {
      // Half a pixel of slack keeps rounding from showing a bar for content that fits.
      bool show = over > 0.5f;
      if (bar->gameObject()->activeSelf() != show) bar->gameObject()->SetActive(show);
    }
    bar->SetSize(contentSize > 0 ? std::min(1.0f, viewSize / contentSize) : 1);
    bar->SetValueWithoutNotify(value);
  };
  sync(verticalScrollbar.Get(), verticalScrollbarVisibility, view.height, c.height, position.y,
       overflow.y);
  sync(horizontalScrollbar.Get(), horizontalScrollbarVisibility, view.width, c.width, position.x,
       overflow.x);
}

uint32_t ScrollRect::handledEvents() const { return kBeginDrag | kDrag | kEndDrag | kScroll; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != MouseButton::Left) return;
  dragging_ = true;
  // From the press, so the content stays under the finger despite the drag threshold.
  lastDragPosition_ = e.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  Vec2 delta = e.position - lastDragPosition_;
  // Advances even when the content is held at an end, so it follows at once when the pointer turns
  // back.
  lastDragPosition_ = e.position;
  MoveContent({horizontal ? delta.x : 0, vertical ? delta.y : 0});
  UpdateBounds();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  // The sensitivity is in canvas units per notch.
  Vec2 d = e.scrollDelta * scrollSensitivity;
  Vec2 local;
  // Vertical scrolling takes the wheel when both axes are on. One notch up at sensitivity 30 moves
  // the content down 30 units, revealing what is above.
  if (vertical) {
    local = {0, -d.y};
  } else if (horizontal) {
    // A horizontal-only view also answers to an ordinary wheel, and uses sideways scrolling when
    // there is no vertical part.
    local = {d.y != 0 ? d.y : -d.x, 0};
  }
  Vec3 scale{1, 1, 1};
  if (RectTransform* c = content.Get()) {
    if (Transform* parent = c->gameObject()->transform().parent()) scale = parent->lossyScale();
  }
  // MoveContent divides by this same scale, so the distance in canvas units stays equal at any
  // scale.
  MoveContent({local.x * scale.x, local.y * scale.y});
  UpdateBounds();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Scrollbar)
ENGINE_REGISTER_COMPONENT(engine::ScrollRect)
