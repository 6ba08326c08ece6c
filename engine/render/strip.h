#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"

namespace engine {

// One point of a line or trail in screen pixels.
struct StripPoint {
  Vec2 position;
  float halfWidth;
  Color32 color;
  float u;  // 0..1 along the strip, mapped across the texture's width
};

// A ribbon through the points with mitred joins; the texture runs along it (v across).
void EmitStrip(DrawList& list, const std::vector<StripPoint>& points, const UvRect& uv);

}  // namespace engine
