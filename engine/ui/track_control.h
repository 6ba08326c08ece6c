#pragma once

#include "engine/ui/selectable.h"

namespace engine {

// A selectable set by pressing or dragging along its track, the rectangle its moving part slides
// in (Slider, Scrollbar). A press takes no drag threshold, so the value follows the pointer from
// the first movement.
class TrackControl : public Selectable {
  ENGINE_COMPONENT(TrackControl, Selectable)
 public:
  uint32_t handledEvents() const override;
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  // The part that slides; the track is its parent, or this object's own rectangle without one.
  virtual RectTransform* MovingPart() const = 0;
  virtual bool horizontal() const = 0;
  // The pointer stands at `along` of the track: 0 at its left or bottom edge, 1 at the other.
  virtual void DragTo(float along) = 0;
  // A navigation move along the track's axis.
  bool MovesAlong(const AxisEventData& e) const;

 private:
  void UpdateDrag(const PointerEventData& e);
};

}  // namespace engine
