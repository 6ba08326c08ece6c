/*
 * Turns a sprite frame into textured quads in the draw list. Draw takes the rectangle in the
 * object's own units from LocalRect, and Corners flips it, moves it to world space and snaps it to
 * the view before it is converted to screen pixels. Tiled renderers go through DrawTiled, which
 * runs Corners once per visible tile. Bounds shares both helpers but passes no view, so its
 * rectangle is unsnapped.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer);

namespace engine {

SpriteRenderer::~SpriteRenderer() {
  // The animator points back here through target_, which has to be cleared before this renderer is
  // gone.
  if (driver_) {
    driver_->target_ = nullptr;
    driver_->VisitNextFrame();
  }
}

void SpriteRenderer::SetSprite(Sprite* value, int frameIndex) {
  sprite.Set(value, value ? std::string_view(value->name) : std::string_view());
  frame = frameIndex;
  // Whoever set it, the animator driving this renderer puts its own frame back on its next step.
  if (driver_) {
    driver_->shownSprite_ = nullptr;
    driver_->VisitNextFrame();
  }
}

void SpriteRenderer::SetSharedMaterial(Material* value) {
  material.Set(value, value ? std::string_view(value->name()) : std::string_view());
}

void SpriteRenderer::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("sprite", sprite);
  a.Field("frame", frame);
  a.Field("flipX", flipX);
  a.Field("flipY", flipY);
  a.Field("color", color);
  a.Field("material", material);
  a.Field("drawMode", drawMode);
  a.Field("size", size);
}

bool SpriteRenderer::LocalRect(float& x0, float& y0, float& x1, float& y1) const {
  const Sprite* s = sprite.Get();
  if (!s || s->frames.empty()) return false;
  if (drawMode == SpriteDrawMode::Tiled) {
    // The area is centred on the object's position and the sprite's pivot plays no part: a size of
    // 4 by 2 spans -2 to 2 and -1 to 1.
    x0 = -size.x / 2;
    y0 = -size.y / 2;
    x1 = size.x / 2;
    y1 = size.y / 2;
    return size.x > 0 && size.y > 0;
  }
  float ppu = s->pixelsPerUnit;
  // Pivot and size are in pixels here. A 32 pixel wide sprite with its pivot at 16 and 16 pixels
  // per unit spans -1 to 1.
  x0 = -s->pivot.x / ppu;
  y0 = -s->pivot.y / ppu;
  x1 = (s->width - s->pivot.x) / ppu;
  y1 = (s->height - s->pivot.y) / ppu;
  return true;
}

bool SpriteRenderer::Corners(Vec2 out[4], const CameraView* view, float x0, float y0, float x1,
                             float y1) const {
  // Flipping mirrors the corners about the pivot; each corner keeps its texture coordinates.
  float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  const Transform& t = transform();
  Vec3 origin = t.position();
  Vec2 o{origin.x, origin.y};
  // The snap is worked out once for the origin and added to the four corners alike, so it moves
  // the quad without bending or resizing it.
  Vec2 shift = view ? view->Snap(o) - o : Vec2{};
  Vec2 local[4] = {{sx * x0, sy * y0}, {sx * x1, sy * y0}, {sx * x1, sy * y1}, {sx * x0, sy * y1}};
  for (int i = 0; i < 4; ++i) {
    Vec3 w = t.TransformPoint({local[i].x, local[i].y, 0});
    out[i] = Vec2{w.x, w.y} + shift;
  }
  return true;
}

bool SpriteRenderer::Bounds(WorldRect& out) const {
  float x0, y0, x1, y1;
  Vec2 c[4];
  if (!LocalRect(x0, y0, x1, y1) || !Corners(c, nullptr, x0, y0, x1, y1)) return false;
  out = WorldRect::At(c[0]);
  for (int i = 1; i < 4; ++i) out.Include(c[i]);
  return true;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  float x0, y0, x1, y1;
  if (!LocalRect(x0, y0, x1, y1)) return;
  const Material* m = material.Get();
  bool flat = m && m->kind == MaterialKind::Flash;
  // A Flash material supplies the colour itself and the renderer's colour contributes its alpha
  // alone: material alpha 0.8 with colour alpha 0.5 draws at 0.4.
  Color tint = flat ? Color{m->color.r, m->color.g, m->color.b, m->color.a * color.a} : color;
  UvRect uv = ctx.atlas.FrameUv(*sprite.Get(), frame, flat);
  if (drawMode == SpriteDrawMode::Tiled) {
    DrawTiled(ctx, uv, Color32::From(tint));
    return;
  }
  Vec2 c[4];
  Corners(c, &ctx.view, x0, y0, x1, y1);
  ctx.list.Quad(ctx.view.WorldToScreen(c[0]), ctx.view.WorldToScreen(c[1]),
                ctx.view.WorldToScreen(c[2]), ctx.view.WorldToScreen(c[3]), uv,
                Color32::From(tint));
}

void SpriteRenderer::DrawTiled(DrawContext& ctx, const UvRect& uv, Color32 tint) {
  const Sprite* s = sprite.Get();
  Vec2 tile = s->worldSize();
  // The tile size is a divisor below, so an empty tile has to stop here.
  if (tile.x <= 0 || tile.y <= 0) return;
  // Only the tiles inside the camera's view (tested in the object's local space).
  const WorldRect& view = ctx.view.visible;
  // Under rotation two opposite corners don't bound the view in local space, so four are converted
  // and their extremes taken.
  Vec3 lo = transform().InverseTransformPoint({view.xMin, view.yMin, 0});
  Vec3 hi = transform().InverseTransformPoint({view.xMax, view.yMax, 0});
  Vec3 lo2 = transform().InverseTransformPoint({view.xMin, view.yMax, 0});
  Vec3 hi2 = transform().InverseTransformPoint({view.xMax, view.yMin, 0});
  float vx0 = std::min({lo.x, hi.x, lo2.x, hi2.x}), vx1 = std::max({lo.x, hi.x, lo2.x, hi2.x});
  float vy0 = std::min({lo.y, hi.y, lo2.y, hi2.y}), vy1 = std::max({lo.y, hi.y, lo2.y, hi2.y});
  // Flipped tiles are mirrored about the pivot, so the view range is too.
  if (flipX) {
    float t = vx0;
    // Negating swaps the ends of the range: 1 to 3 becomes -3 to -1.
    vx0 = -vx1;
    vx1 = -t;
  }
  if (flipY) {
    float t = vy0;
    vy0 = -vy1;
    vy1 = -t;
  }
  float left = -size.x / 2, bottom = -size.y / 2;
  // The small slack keeps rounding from adding a sliver: 3.00001 tiles count as 3, while 2.5 also
  // count as 3 with the last one cut.
  int nx = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
  int ny = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
  // Clamping to the area leaves an empty range when the view misses it. For an area 10 wide, tiles
  // 1 wide and a view from -2.3 to 1.2, columns 2 to 6 are drawn.
  int ix0 = std::max(0, static_cast<int>(std::floor((vx0 - left) / tile.x)));
  int ix1 = std::min(nx, static_cast<int>(std::ceil((vx1 - left) / tile.x)));
  int iy0 = std::max(0, static_cast<int>(std::floor((vy0 - bottom) / tile.y)));
  int iy1 = std::min(ny, static_cast<int>(std::ceil((vy1 - bottom) / tile.y)));
  for (int iy = iy0; iy < iy1; ++iy) {
    for (int ix = ix0; ix < ix1; ++ix) {
      float x0 = left + ix * tile.x, y0 = bottom + iy * tile.y;
      float x1 = std::min(x0 + tile.x, size.x / 2), y1 = std::min(y0 + tile.y, size.y / 2);
      // A partial last tile shows the matching part of the frame.
      UvRect part = uv;
      part.u1 = uv.u0 + (uv.u1 - uv.u0) * ((x1 - x0) / tile.x);
      // The cut is at the tile's top, and v1 belongs to its bottom edge, so v0 is the end that
      // moves.
      part.v0 = uv.v1 - (uv.v1 - uv.v0) * ((y1 - y0) / tile.y);
      Vec2 c[4];
      Corners(c, &ctx.view, x0, y0, x1, y1);
      ctx.list.Quad(ctx.view.WorldToScreen(c[0]), ctx.view.WorldToScreen(c[1]),
                    ctx.view.WorldToScreen(c[2]), ctx.view.WorldToScreen(c[3]), part, tint);
    }
  }
}

}  // namespace engine
