/*
 * Draws the glyphs of a finished text layout as atlas rectangles, in two passes over its lines:
 * outline copies first, then the faces. Glyphs are rasterised through the font cache along the
 * way, and nothing is drawn until the atlas has been built.
 */
#include "engine/render/text_draw.h"

#include <cmath>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_cache.h"
#include "engine/render/text_layout.h"

namespace engine {

void DrawTextLayout(DrawList& list, Atlas& atlas, FontCache& fonts, const TextLayout& layout,
                    const TextStyle& style, Vec2 origin, float boxWidth, Vec2 scale, float alpha) {
  if (!atlas.built()) return;
  float alignFactor = style.hAlign == HAlign::Left     ? 0.0f
                      : style.hAlign == HAlign::Center ? 0.5f
                                                       : 1.0f;
  // At scale 1 the block's origin and the line starts are rounded to whole pixels, which helps
  // glyph pixels line up with screen pixels.
  bool unscaled = scale.x == 1 && scale.y == 1;
  if (unscaled) origin = {std::round(origin.x), std::round(origin.y)};
  float outline = style.outlineWidth;
  static constexpr float kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                        {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
  // The outline goes under every glyph of the block, so it is drawn first.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    for (const LaidLine& line : layout.lines) {
      float lineX = (boxWidth - line.width) * alignFactor;
      if (unscaled) lineX = std::round(lineX);
      for (int k = line.first; k < line.first + line.count; ++k) {
        const LaidGlyph& g = layout.glyphs[k];
        GlyphInfo* glyph = g.glyph;
        if (glyph->empty) continue;
        // The glyph is tested for emptiness again after rasterising, before its offsets and atlas
        // position are used.
        if (!fonts.Rasterise(*glyph, g.codepoint, layout.pixelSize, atlas) || glyph->empty)
          continue;
        float left = lineX + g.x + glyph->offsetX;
        float top = g.lineTop + glyph->offsetY;
        float x0 = origin.x + left * scale.x;
        // Layout distances run downwards while screen y runs up, hence the subtraction.
        float y1 = origin.y - top * scale.y;
        float x1 = x0 + glyph->width * scale.x;
        float y0 = y1 - glyph->height * scale.y;
        UvRect uv = atlas.PixelUv(glyph->atlasX, glyph->atlasY, glyph->width, glyph->height);
        if (pass == 0) {
          Color c = style.outlineColor;
          // The glyph's own alpha counts too, so text faded by a colour tag fades its outline with
          // it.
          c.a *= alpha * g.color.a;
          Color32 oc = Color32::From(c);
          float ox = outline * scale.x, oy = outline * scale.y;
          for (const auto& d : kRing) {
            list.Rect(x0 + d[0] * ox, y0 + d[1] * oy, x1 + d[0] * ox, y1 + d[1] * oy, uv, oc);
          }
        } else {
          Color c = g.color;
          c.a *= alpha;
          list.Rect(x0, y0, x1, y1, uv, Color32::From(c));
        }
      }
    }
  }
}

}  // namespace engine
