/*
 * Queues sprites, rectangles, text and clip changes as items, then replays them in order into a
 * draw list. Text is laid out and sprites are resolved to atlas coordinates only in Draw, so
 * queued items hold sprite and material pointers that must still be alive then. The characters go
 * into one shared string that items index by offset, so both are cleared together. Draw leaves the
 * queue as it is until Clear. MeasureText and Draw share one layout buffer, overwritten at each
 * use.
 */
#include "engine/render/screen_draw.h"

#include <algorithm>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_cache.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/text_draw.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  // Rectangles that do not meet get size zero, not a negative one: x spans 0..10 and 20..30 give
  // x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

ScreenDraw::ScreenDraw() {
  // Clearing keeps this room, so frames that stay within it do not allocate.
  items_.reserve(4096);
  text_.reserve(1 << 16);
  clipStack_.reserve(32);
}

void ScreenDraw::Clear() {
  items_.clear();
  text_.clear();
}

void ScreenDraw::DrawSprite(const ScreenSprite& sprite) {
  // Dropped here so that Draw can dereference the sprite of a queued item without a test.
  if (!sprite.sprite) return;
  Item item{};
  item.kind = Kind::Sprite;
  item.rect = sprite.rect;
  item.sprite = sprite;
  items_.push_back(item);
}

void ScreenDraw::FillRect(const ScreenRect& rect, Color color) {
  Item item{};
  item.kind = Kind::Rect;
  item.rect = rect;
  item.color = color;
  items_.push_back(item);
}

void ScreenDraw::DrawText(std::string_view text, const ScreenRect& rect, const TextStyle& style) {
  Item item{};
  item.kind = Kind::Text;
  item.rect = rect;
  item.style = style;
  // An offset, not a pointer, because a later append may move the string's storage.
  item.textStart = static_cast<uint32_t>(text_.size());
  item.textLength = static_cast<uint32_t>(text.size());
  text_.append(text);
  items_.push_back(item);
}

Vec2 ScreenDraw::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
  if (!fonts_) return {};
  LayoutText(*fonts_, text, style, maxWidth, layout_);
  return {layout_.width, layout_.height};
}

void ScreenDraw::PushClip(const ScreenRect& rect) {
  Item item{};
  item.kind = Kind::PushClip;
  item.rect = rect;
  items_.push_back(item);
}

void ScreenDraw::PopClip() {
  Item item{};
  item.kind = Kind::PopClip;
  items_.push_back(item);
}

void ScreenDraw::Draw(DrawList& list, Atlas& atlas) {
  // Plain rectangles wait for the atlas too, since they are filled from its white texel.
  if (!atlas.built()) return;
  clipStack_.clear();
  for (const Item& item : items_) {
    switch (item.kind) {
      case Kind::Sprite: {
        const ScreenSprite& s = item.sprite;
        // A sprite packed for another generation holds stale atlas positions and would show the
        // wrong pixels.
        if (s.sprite->atlasGeneration != atlas.generation() || s.sprite->frames.empty()) break;
        bool flat = s.material && s.material->kind == MaterialKind::Flash;
        UvRect full = atlas.FrameUv(*s.sprite, s.frame, flat);
        // The source rectangle counts from the bottom; texture rows count from the top.
        float du = full.u1 - full.u0, dv = full.v1 - full.v0;
        // With v0 = 0, v1 = 0.4 and a source of y 0, height 0.25, v runs from 0.3 to 0.4: the
        // frame's lowest quarter.
        UvRect uv{full.u0 + du * s.source.x, full.v1 - dv * s.source.yMax(),
                  full.u0 + du * s.source.xMax(), full.v1 - dv * s.source.y};
        // Flipping comes after the cut, so it mirrors the chosen part and does not select the
        // opposite one.
        if (s.flipX) std::swap(uv.u0, uv.u1);
        if (s.flipY) std::swap(uv.v0, uv.v1);
        Color tint = s.tint;
        // A Flash material supplies the colour; the sprite's tint only contributes its alpha.
        if (flat)
          tint = {s.material->color.r, s.material->color.g, s.material->color.b,
                  s.material->color.a * s.tint.a};
        list.Rect(item.rect.x, item.rect.y, item.rect.xMax(), item.rect.yMax(), uv,
                  Color32::From(tint));
        break;
      }
      case Kind::Rect:
        list.Rect(item.rect.x, item.rect.y, item.rect.xMax(), item.rect.yMax(), atlas.white(),
                  Color32::From(item.color));
        break;
      case Kind::Text: {
        if (!fonts_) break;
        const TextStyle& style = item.style;
        LayoutTextInBox(*fonts_, TextOf(item), style, {item.rect.width, item.rect.height}, layout_);
        float top = item.rect.yMax();
        // A box at y 100, 40 high, with text 20 high gives top 130, leaving 10 free above and
        // below.
        if (style.vAlign == VAlign::Middle)
          top = item.rect.y + (item.rect.height + layout_.height) / 2;
        if (style.vAlign == VAlign::Bottom) top = item.rect.y + layout_.height;
        DrawTextLayout(list, atlas, *fonts_, layout_, style, {item.rect.x, top}, item.rect.width);
        break;
      }
      case Kind::PushClip: {
        // The stack holds rectangles already intersected, so its top alone is the whole clip to
        // restore after a pop.
        ScreenRect clip = clipStack_.empty() ? item.rect : clipStack_.back().Intersect(item.rect);
        clipStack_.push_back(clip);
        float r[4] = {clip.x, clip.y, clip.width, clip.height};
        list.SetClip(r);
        break;
      }
      case Kind::PopClip:
        // A pop without a push is ignored.
        if (clipStack_.empty()) break;
        clipStack_.pop_back();
        if (clipStack_.empty()) {
          list.SetClip(nullptr);
        } else {
          const ScreenRect& c = clipStack_.back();
          float r[4] = {c.x, c.y, c.width, c.height};
          list.SetClip(r);
        }
        break;
    }
  }
  // Pushes left unmatched must not clip what is added to the list afterwards.
  if (!clipStack_.empty()) list.SetClip(nullptr);
}

}  // namespace engine
