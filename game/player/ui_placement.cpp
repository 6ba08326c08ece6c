/*
 * Carries a point through the coordinate spaces, each function handing its result to the next:
 * screen to the area's local plane, then to world, then to the parent's local space, and last to
 * an anchored position. A screen point that cannot be converted leaves the rectangle where it was.
 */
#include "game/player/ui_placement.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace corvel {

void PlaceInParent(engine::RectTransform& rect, engine::Vec2 local) {
  engine::RectTransform* parent = rect.parentRect();
  if (!parent) {
    // Without a parent rectangle there is no area to measure anchors against, so the point is used
    // as it is.
    rect.SetAnchoredPosition(local);
    return;
  }
  // The layout puts the pivot at parent.min + parent.size × anchor + anchoredPosition.
  engine::Rect area = parent->rect();
  // For stretched anchors the pivot picks the spot between them: anchors 0 and 1 with pivot 0.25
  // give 0.25.
  engine::Vec2 anchor =
      rect.anchorMin() + engine::Vec2{(rect.anchorMax().x - rect.anchorMin().x) * rect.pivot().x,
                                      (rect.anchorMax().y - rect.anchorMin().y) * rect.pivot().y};
  // For a parent with x -960 and width 1920, anchor 0.5 gives reference 0, while anchor 0 gives
  // -960, so local 100 becomes anchored 1060.
  engine::Vec2 reference{area.x + area.width * anchor.x, area.y + area.height * anchor.y};
  rect.SetAnchoredPosition(local - reference);
}

void PlaceAtWorldPoint(engine::RectTransform& rect, engine::Vec3 world) {
  engine::Transform* parent = rect.gameObject()->transform().parent();
  engine::Vec2 local = parent ? parent->InverseTransformPoint(world).xy() : world.xy();
  PlaceInParent(rect, local);
}

}  // namespace corvel

namespace corvel {

void PlaceAtScreenPoint(engine::RectTransform& rect, const engine::RectTransform& area,
                        const engine::Camera* camera, engine::Vec2 screenPoint) {
  engine::Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, camera,
                                                                        local)) {
    return;
  }
  PlaceAtWorldPoint(rect, area.gameObject()->transform().TransformPoint({local.x, local.y, 0}));
}

}  // namespace corvel
