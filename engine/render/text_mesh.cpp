/*
 * Draws text at an object's place in the world. Draw lays the text out again at the camera's pixel
 * size and passes the result to DrawTextLayout, while Bounds relies on Measure, which keeps its
 * last result so that repeated queries on unchanged text are cheap. Both build their layout
 * settings through Style.
 */
#include "engine/render/text_mesh.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/font_cache.h"
#include "engine/render/render_system.h"
#include "engine/render/text_draw.h"

ENGINE_REGISTER_COMPONENT(engine::TextMesh);

namespace engine {

namespace {
constexpr float kMeasureSize = 32;
}

void TextMesh::SetText(std::string_view value) {
  if (text != value) text.assign(value);
}

void TextMesh::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("text", text);
  a.Field("fontSize", fontSize);
  a.Field("color", color);
  a.Field("hAlign", hAlign);
  a.Field("vAlign", vAlign);
  a.Field("richText", richText);
  a.Field("outlineColor", outlineColor);
  a.Field("outlineWidth", outlineWidth);
}

TextStyle TextMesh::Style(float pixelSize) const {
  TextStyle style;
  style.fontSize = pixelSize;
  style.color = color;
  style.hAlign = hAlign;
  style.vAlign = vAlign;
  style.wrap = false;
  style.richText = richText;
  style.outlineColor = outlineColor;
  style.outlineWidth = outlineWidth;
  return style;
}

Vec2 TextMesh::Measure() const {
  if (measuredSize_ == fontSize && measuredText_ == text) return measured_;
  measuredText_ = text;
  measuredSize_ = fontSize;
  measured_ = {};
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) {
    Vec2 px = system->screen().MeasureText(text, Style(kMeasureSize));
    // Text 64 pixels wide at the measuring size of 32 is 1 unit wide at font size 0.5.
    measured_ = px * (fontSize / kMeasureSize);
  }
  return measured_;
}

bool TextMesh::Bounds(WorldRect& out) const {
  if (text.empty()) return false;
  Vec2 size = Measure();
  Vec3 scale = transform().lossyScale();
  // A mirrored object has a negative scale, but the size must stay positive.
  size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
  Vec3 p = transform().position();
  float ax = hAlign == HAlign::Left ? 0.0f : hAlign == HAlign::Center ? 0.5f : 1.0f;
  float ay = vAlign == VAlign::Top ? 1.0f : vAlign == VAlign::Middle ? 0.5f : 0.0f;
  out = {p.x - size.x * ax, p.y - size.y * (1 - ay), p.x + size.x * (1 - ax), p.y + size.y * ay};
  return true;
}

void TextMesh::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  // Font size 0.5 at 64 pixels per unit asks for 32 pixel glyphs.
  TextStyle style = Style(fontSize * ctx.view.pixelsPerUnit);
  // The shared ctx.layout is overwritten here, so it has to be drawn before the next layout into
  // it.
  LayoutText(ctx.fonts, text, style, 0, ctx.layout);
  Vec3 p = transform().position();
  Vec3 s3 = transform().lossyScale();
  Vec2 scale{std::fabs(s3.x), std::fabs(s3.y)};
  Vec2 anchor = ctx.view.WorldToScreen(ctx.view.Snap({p.x, p.y}));
  float height = ctx.layout.height * scale.y;
  // Screen y runs up, so the block's top lies above a middle or bottom anchor: with the anchor at
  // 100 and a height of 40 it is 120 or 140.
  float top = vAlign == VAlign::Top      ? anchor.y
              : vAlign == VAlign::Middle ? anchor.y + height / 2
                                         : anchor.y + height;
  DrawTextLayout(ctx.list, ctx.atlas, ctx.fonts, ctx.layout, style, {anchor.x, top}, 0, scale);
}

}  // namespace engine
