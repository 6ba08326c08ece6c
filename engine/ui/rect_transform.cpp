/*
 * Lays out a UI rectangle from its parent's: the setters store their inputs and call Apply, which
 * derives the size and the Transform's local position. Apply reads the parent's cached size and
 * does not go on to the children, so parents have to be applied first. The other methods read the
 * result back as local, world or screen rectangles, and the utility functions go the opposite way,
 * from a screen point into local space.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("anchorMin", anchorMin_);
  a.Field("anchorMax", anchorMax_);
  a.Field("pivot", pivot_);
  a.Field("anchoredPosition", anchoredPosition_);
  a.Field("sizeDelta", sizeDelta_);
}

void RectTransform::Awake() { Apply(); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  sizeDelta_ = size;
  Apply();
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = parentRect();
  // Inverts Apply's size formula. With a parent 800 wide and anchors at 0.25 and 0.75, asking for
  // 500 stores 500 - 400 = 100. Without a parent the anchors' share is zero.
  Vec2 parentSize = parent ? parent->size_ : Vec2{};
  if (axis == 0) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  Apply();
}

Rect RectTransform::rect() const {
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = gameObject()->transform().parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // Walks all the way to the root instead of stopping at the first hit, so with nested canvases
  // the outermost one is returned.
  for (Transform* t = &gameObject()->transform(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  }
  return found;
}

void RectTransform::Apply() {
  if (gameObject()->GetComponent<Canvas>() && !parentRect()) return;  // the canvas sizes itself
  RectTransform* parent = parentRect();
  // With no parent rectangle the anchors have nothing to measure against: sizeDelta is the size,
  // and the Transform's position is left alone.
  if (!parent) {
    size_ = sizeDelta_;
    return;
  }
  Vec2 parentSize = parent->size_;
  Rect pr = parent->rect();
  size_ = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  // The reference point lies between the anchors at the pivot's fraction. Parent 400 wide with a
  // centred pivot, anchors 0 to 1, own pivot 0, position 10, sizeDelta -20: the width is 380 and
  // local x is -200 + 0 + 10 = -190, a margin of 10 on both sides.
  Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  Vec2 local = pr.min() + Mul(parentSize, anchor) + anchoredPosition_;
  Transform& t = gameObject()->transform();
  Vec3 old = t.localPosition();
  // Layout owns x and y only; z keeps whatever was set on the Transform.
  if (old.x != local.x || old.y != local.y) t.SetLocalPosition({local.x, local.y, old.z});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  const Transform& t = gameObject()->transform();
  out[0] = t.TransformPoint({r.x, r.y, 0});
  out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::screenRect() const {
  Vec3 corners[4];
  GetWorldCorners(corners);
  const Camera* camera = nullptr;
  if (Canvas* c = canvas(); c && c->renderMode == CanvasRenderMode::WorldSpace) {
    camera = c->eventCamera();
  }
  // Starts inside out so that the first corner sets both bounds. All four corners are needed
  // because a rotated rectangle can have its extremes at any of them.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec3& w : corners) {
    Vec2 p = RectTransformUtility::WorldToScreenPoint(camera, w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace RectTransformUtility {

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world) {
  if (!camera) return world.xy();
  return camera->WorldToScreenPoint(world).xy();
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec3& worldPoint) {
  Canvas* canvas = rect.canvas();
  bool worldSpace = canvas && canvas->renderMode == CanvasRenderMode::WorldSpace;
  if (worldSpace) {
    // The caller's camera wins and the canvas's event camera is the fallback. With neither,
    // worldPoint is left unwritten.
    if (!camera) camera = canvas->eventCamera();
    if (!camera) return false;
    worldPoint = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  } else {
    worldPoint = {screenPoint.x, screenPoint.y, 0};
  }
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec2& localPoint) {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = rect.gameObject()->transform().InverseTransformPoint(world).xy();
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                  const Camera* camera) {
  Vec2 local;
  // Testing in local space takes the Transform's rotation and scale into account. Points on the
  // border count as inside, so touching neighbours both contain their shared edge.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RectTransform)
