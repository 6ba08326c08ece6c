/*
 * Images and labels turn their authored settings into draw calls on a ScreenDraw, within a
 * rectangle the caller gives in screen pixels. Both get their final colour from DrawColor and stop
 * early when it is fully transparent. An image cuts its rectangle for the fill, then fits the
 * aspect, and ends as a flat fill, one sprite or up to nine pieces. The scale argument turns
 * canvas units into pixels for borders and fonts.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_draw.h"
#include "engine/render/sprite.h"

namespace engine {

void Graphic::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("color", color);
  a.Field("raycastTarget", raycastTarget);
}

// Adds the rectangle when the object has none; until this has run, rectTransform() returns null.
void Graphic::Awake() { rect_ = gameObject()->GetOrAddComponent<RectTransform>(); }

// Factors multiply per channel: a colour alpha of 0.8, a tint alpha of 0.5 and a group alpha of
// 0.5 leave 0.2.
Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

void Image::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("sprite", sprite);
  a.Field("frame", frame);
  a.Field("material", material);
  a.Field("preserveAspect", preserveAspect);
  a.Field("imageType", type);
  a.Field("fillMethod", fillMethod);
  a.Field("fillAmount", fillAmount);
  a.Field("border", border);
  a.Field("pixelSize", pixelSize);
}

void Image::Draw(ScreenDraw& screen, const Rect& r, float alpha, float scale) {
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  ScreenRect rect{r.x, r.y, r.width, r.height};
  ScreenRect source{0, 0, 1, 1};
  if (type == ImageType::Filled) {
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    // Rectangle and source shrink by the same share, so the sprite is cropped and not squeezed: at
    // 0.25 a 200 pixel wide bar draws 50 pixels from the left quarter of the sprite.
    if (fillMethod == FillMethod::Horizontal) {
      rect.width *= amount;
      source.width = amount;
    } else {
      rect.height *= amount;
      source.height = amount;
    }
  }
  const Sprite* s = sprite.Get();
  // Comes after the fill, so a bar without a sprite still fills; aspect, material and slicing do
  // not apply to it.
  if (!s) {
    screen.FillRect(rect, c);
    return;
  }
  // The size tests keep the divisions below away from zero. A 32 by 16 sprite in a 100 by 100
  // rectangle has aspect 2, so it becomes 100 by 50 and moves up 25 to stay centred.
  if (preserveAspect && s->width > 0 && s->height > 0 && rect.width > 0 && rect.height > 0) {
    float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
    if (rect.width / rect.height > aspect) {
      float w = rect.height * aspect;
      rect.x += (rect.width - w) / 2;
      rect.width = w;
    } else {
      float h = rect.width / aspect;
      rect.y += (rect.height - h) / 2;
      rect.height = h;
    }
  }
  ScreenSprite item;
  item.sprite = s;
  item.frame = frame;
  item.rect = rect;
  item.tint = c;
  item.material = material.Get();
  item.source = source;
  // A sliced image with no border is drawn as one stretched sprite.
  if (type == ImageType::Sliced && border > 0) {
    DrawSliced(screen, item, scale);
  } else {
    screen.DrawSprite(item);
  }
}

void Image::DrawSliced(ScreenDraw& screen, const ScreenSprite& whole, float scale) const {
  const Sprite& s = *whole.sprite;
  const ScreenRect& r = whole.rect;
  // Whole screen pixels, and never more than half the rectangle, so the corners never overlap.
  float edge = std::round(static_cast<float>(border) * pixelSize * scale);
  edge = std::min({edge, r.width / 2, r.height / 2});
  // The same border as a share of the sprite: 4 of 16 pixels is 0.25. The cap at half keeps the
  // source cuts in order when the border is too large for the sprite.
  const float u = std::min(0.5f, static_cast<float>(border) / static_cast<float>(s.width));
  const float v = std::min(0.5f, static_cast<float>(border) / static_cast<float>(s.height));
  // Cuts on whole pixels: pieces meeting between pixels leave seams where both cover half.
  const float left = std::round(r.x), right = std::round(r.x + r.width);
  const float bottom = std::round(r.y), top = std::round(r.y + r.height);
  // Four cuts bound three spans on each axis: from 0 to 100 with an edge of 12 they are 0, 12, 88
  // and 100. The source cuts use the same indexes, so each piece takes its matching part of the
  // sprite.
  const float xs[4] = {left, left + edge, right - edge, right};
  const float ys[4] = {bottom, bottom + edge, top - edge, top};
  const float us[4] = {0, u, 1 - u, 1};
  const float vs[4] = {0, v, 1 - v, 1};
  ScreenSprite piece = whole;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      piece.rect = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // In a small rectangle the two edges can use up all the room, leaving middle pieces with no
      // size.
      if (piece.rect.width <= 0 || piece.rect.height <= 0) continue;
      piece.source = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      screen.DrawSprite(piece);
    }
  }
}

void Text::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("text", text);
  a.Field("fontSize", style.fontSize);
  a.Field("alignment", style.hAlign);
  a.Field("verticalAlignment", style.vAlign);
  a.Field("wrap", style.wrap);
  a.Field("richText", style.richText);
  a.Field("lineSpacing", style.lineSpacing);
  a.Field("outlineColor", style.outlineColor);
  a.Field("outlineWidth", style.outlineWidth);
  a.Field("minFontSize", style.minFontSize);
}

Vec2 Text::PreferredSize(float maxWidth) const {
  // Measures with the unscaled style, so the result is in canvas units. Without a current world, a
  // render system or any text it is zero.
  RenderSystem* render = World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
  if (!render || text.empty()) return {};
  return render->screen().MeasureText(text, style, maxWidth);
}

void Text::Draw(ScreenDraw& screen, const Rect& r, float alpha, float scale) {
  Color c = DrawColor(alpha);
  if (c.a <= 0 || text.empty()) return;
  // Works on a copy, so the authored style stays in canvas units and the scale does not build up
  // from frame to frame.
  TextStyle scaled = style;
  scaled.fontSize = style.fontSize * scale;
  scaled.outlineWidth = style.outlineWidth * scale;
  scaled.minFontSize = style.minFontSize * scale;
  scaled.color = c;
  screen.DrawText(text, {r.x, r.y, r.width, r.height}, scaled);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Image)
ENGINE_REGISTER_COMPONENT(engine::Text)
ENGINE_REGISTER_COMPONENT(engine::RectMask)
