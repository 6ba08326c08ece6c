#pragma once

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class Camera;
class Canvas;

// A rectangle: (x, y) is its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

// The rectangle of a UI object inside its parent's: anchors (fractions of the parent's rect) and
// the pivot (a fraction of its own) decide where anchoredPosition and sizeDelta are measured
// from. It places the object's Transform: the local position is the pivot's place in the
// parent's local space. Under a screen-space canvas, world positions are screen pixels.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform, Component)
 public:
  void Fields(Archive& a) override;
  void Awake() override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 size);
  // All four at once (layout groups place children with it).
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // In its own local space: the pivot sits at (0, 0).
  Rect rect() const;
  Vec2 size() const { return size_; }

  // The parent's rect transform, or null at the top of a canvas.
  RectTransform* parentRect() const;
  // The top canvas it is under, or null.
  Canvas* canvas() const;

  // Recomputes the size and local position from the parent's rectangle.
  void Apply();
  // Corners in world space (screen pixels under screen-space canvases): bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;
  // Axis-aligned bounds of the corners on screen.
  Rect screenRect() const;

 private:
  friend class Canvas;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  Vec2 size_{100, 100};
};

// Conversions between screen points and rectangles. The camera matters for world-space canvases
// only; screen-space canvases are laid out in screen pixels.
namespace RectTransformUtility {
// The screen point in the rectangle's local space (pivot at 0, 0); false when the point cannot
// be projected.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera, Vec3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                  const Camera* camera = nullptr);
// Screen pixels of a world point; without a camera the point is already on the screen.
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
}  // namespace RectTransformUtility

}  // namespace engine
