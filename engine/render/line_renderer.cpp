/*
 * Turns a list of points into a textured or plain ribbon. Draw measures the line in world units,
 * gives each point a width and colour by its share of that length, converts it to screen pixels,
 * and passes the strip to EmitStrip. Bounds and Draw both read points through WorldPoint, so local
 * and world positions are handled alike, and both ignore lines of fewer than two points.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"

ENGINE_REGISTER_COMPONENT(engine::LineRenderer);

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions.resize(std::max(0, count)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Errorf("LineRenderer.SetPosition: index {} is outside the {} points", index,
                positionCount());
    return;
  }
  positions[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not logged and gives a default point.
  if (index < 0 || index >= positionCount()) return {};
  return positions[index];
}

void LineRenderer::SetTexture(Sprite* sprite, int frame) {
  texture.Set(sprite, sprite ? sprite->name : std::string());
  textureFrame = frame;
}

void LineRenderer::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("positions", positions);
  a.Field("useWorldSpace", useWorldSpace);
  a.Field("loop", loop);
  a.Field("startWidth", startWidth);
  a.Field("endWidth", endWidth);
  a.Field("widthMultiplier", widthMultiplier);
  a.Field("startColor", startColor);
  a.Field("endColor", endColor);
  a.Field("texture", texture);
  a.Field("textureFrame", textureFrame);
}

Vec2 LineRenderer::WorldPoint(int index) const {
  Vec3 p = positions[index];
  if (!useWorldSpace) p = transform().TransformPoint(p);
  return {p.x, p.y};
}

bool LineRenderer::Bounds(WorldRect& out) const {
  if (positions.size() < 2) return false;
  out = WorldRect::At(WorldPoint(0));
  for (int i = 1; i < positionCount(); ++i) out.Include(WorldPoint(i));
  // The ribbon reaches half its width to either side of the points, so the wider end sets the
  // margin.
  out.Grow(std::max(startWidth, endWidth) * widthMultiplier / 2);
  return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
  int n = positionCount();
  if (n < 2) return;
  // A loop visits the first point again at the end: three points are drawn as 0, 1, 2, 0, with the
  // end width and colour on the repeated one.
  int count = loop ? n + 1 : n;
  float total = 0;
  for (int i = 1; i < count; ++i) total += Vec2::Distance(WorldPoint(i % n), WorldPoint(i - 1));
  strip_.clear();
  float along = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) along += Vec2::Distance(WorldPoint(i % n), WorldPoint(i - 1));
    // Distance sets the blend, not the point's index: points at x 0, 1 and 4 get 0, 0.25 and 1.
    // When all points coincide the total is zero, and each takes the start values.
    float t = total > 0 ? along / total : 0;
    float width = Lerp(startWidth, endWidth, t) * widthMultiplier;
    strip_.push_back({ctx.view.WorldToScreen(WorldPoint(i % n)), width * ctx.view.pixelsPerUnit / 2,
                      Color32::From(Color::Lerp(startColor, endColor, t)), t});
  }
  const Sprite* s = texture.Get();
  UvRect uv =
      s && !s->frames.empty() ? ctx.atlas.FrameUv(*s, textureFrame, false) : ctx.atlas.white();
  EmitStrip(ctx.list, strip_, uv);
}

}  // namespace engine
