/*
 * Converts a pointer position into a fraction of a track and hands it to the derived control
 * through DragTo. Presses and drags share UpdateDrag, so a press moves the value at once.
 */
#include "engine/ui/track_control.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

uint32_t TrackControl::handledEvents() const {
  // UiEvents::Execute skips a component whose mask lacks the event, so the drag overrides need
  // these bits.
  return Selectable::handledEvents() | kInitializePotentialDrag | kDrag;
}

void TrackControl::OnPointerDown(PointerEventData& e) {
  if (e.button != MouseButton::Left || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  UpdateDrag(e);
}

void TrackControl::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void TrackControl::OnDrag(PointerEventData& e) {
  if (e.button == MouseButton::Left && IsInteractable()) UpdateDrag(e);
}

bool TrackControl::MovesAlong(const AxisEventData& e) const {
  return horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                      : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
}

void TrackControl::UpdateDrag(const PointerEventData& e) {
  RectTransform* moving = MovingPart();
  RectTransform* track = moving ? moving->parentRect() : nullptr;
  // Without a moving part, or when that part has no parent rectangle, the object's own rectangle
  // serves as the track.
  if (!track) track = gameObject()->GetComponent<RectTransform>();
  Vec2 local;
  if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position,
                                                                          nullptr, local)) {
    return;
  }
  Rect r = track->rect();
  // For a track with x = -100 and width 200, local.x = -50 gives 0.25. A pointer past the end
  // gives more than 1, which the receiver must clamp; an empty track gives 0.
  DragTo(horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                      : (r.height > 0 ? (local.y - r.y) / r.height : 0));
}

}  // namespace engine
