#pragma once

#include "engine/data/scene_event.h"
#include "engine/ui/track_control.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, BottomToTop };

// A handle sliding along a track; value 0..1, size the handle's share of the track.
class Scrollbar : public TrackControl {
  ENGINE_COMPONENT(Scrollbar, TrackControl)
 public:
  Ref<RectTransform> handleRect;
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  SceneEvent<float> onValueChanged;

  void Fields(Archive& a) override;
  void Start() override;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnMove(AxisEventData& e) override;

 private:
  RectTransform* MovingPart() const override { return handleRect.Get(); }
  bool horizontal() const override { return direction == ScrollbarDirection::LeftToRight; }
  void DragTo(float along) override;
  void Set(float v, bool notify);
  void UpdateVisuals();

  float value_ = 0;
  float size_ = 0.2f;
};

enum class ScrollbarVisibility { Permanent, AutoHide };

// A window (the viewport, clipped with a RectMask) onto a larger content rectangle, moved by
// dragging, the wheel or its scroll bars. The content is kept inside the viewport, and a
// selected object inside the content is scrolled into view (keyboard and gamepad lists).
class ScrollRect : public UiBehaviour {
  ENGINE_COMPONENT(ScrollRect, UiBehaviour)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 30;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::AutoHide;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::AutoHide;
  SceneEvent<> onValueChanged;

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  // 0 at the left / bottom, 1 at the right / top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  // Moves the content so the object's rectangle is inside the viewport.
  void ScrollIntoView(const RectTransform& target);

  // Keeps the content in bounds and the scroll bars in step, listening to the bars the fields
  // name now; run by the UI after layout.
  void UpdateBounds();

  uint32_t handledEvents() const override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* ViewRect() const;
  // Moves the content by a screen-pixel offset.
  void MoveContent(Vec2 screenDelta);
  // How far the content overhangs the viewport (screen pixels, never negative), and where it is.
  void Measure(Rect& view, Rect& contentRect, Vec2& overflow) const;
  // Moves this rect's listener from the bars it listens to onto the bars the fields name (code
  // may assign them while the rect is enabled).
  void ListenToScrollbars();
  void StopListening();

  bool dragging_ = false;
  Vec2 lastDragPosition_;
  Ref<GameObject> lastSelected_;
  Ref<Scrollbar> heardVertical_;
  Ref<Scrollbar> heardHorizontal_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollbarDirection, "LeftToRight", "BottomToTop");
ENGINE_ENUM_NAMES(engine::ScrollbarVisibility, "Permanent", "AutoHide");
