#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"

namespace engine {

// An axis-aligned rectangle in world units.
struct WorldRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  static WorldRect At(Vec2 p) { return {p.x, p.y, p.x, p.y}; }
  void Include(Vec2 p) {
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  void Grow(float by) {
    xMin -= by;
    yMin -= by;
    xMax += by;
    yMax += by;
  }
  bool Overlaps(const WorldRect& o) const {
    return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
  }
};

// Where one camera looks this frame: its viewport in screen pixels (origin bottom-left, y up) and
// the mapping between world units and those pixels.
struct CameraView {
  float x = 0, y = 0, width = 0, height = 0;  // viewport
  float centerX = 0, centerY = 0;             // screen point the camera's position maps to
  Vec2 position;                              // world point at the centre (shake and snap applied)
  float pixelsPerUnit = 1;                    // screen pixels per world unit
  float cosA = 1, sinA = 0;                   // camera rotation
  float snapUnit = 0;  // world grid that object positions snap to (1 / assets PPU), 0 for none
  WorldRect visible;   // world area inside the viewport

  Vec2 WorldToScreen(Vec2 w) const {
    Vec2 d = w - position;
    return {centerX + (d.x * cosA + d.y * sinA) * pixelsPerUnit,
            centerY + (-d.x * sinA + d.y * cosA) * pixelsPerUnit};
  }
  Vec2 ScreenToWorld(Vec2 s) const {
    Vec2 d{(s.x - centerX) / pixelsPerUnit, (s.y - centerY) / pixelsPerUnit};
    return {position.x + d.x * cosA - d.y * sinA, position.y + d.x * sinA + d.y * cosA};
  }
  // Rounds a world position to the reference pixel grid of a pixel-perfect camera.
  Vec2 Snap(Vec2 w) const {
    if (snapUnit <= 0) return w;
    return {std::round(w.x / snapUnit) * snapUnit, std::round(w.y / snapUnit) * snapUnit};
  }
};

}  // namespace engine
