#pragma once

#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "engine/math/vector.h"

namespace engine {

class FontCache;
struct GlyphInfo;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// How a piece of text looks. Rich text understands <color=#RRGGBB>…</color> (also #RRGGBBAA,
// nested) and <br>; other tags are drawn as written.
struct TextStyle {
  float fontSize = 24;  // pixels
  Color color = Color::White();
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;  // break lines at the rectangle's width (between words; anywhere in CJK)
  bool richText = true;
  float lineSpacing = 1;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // pixels; 0 draws no outline
  // Above 0: text that would overflow its box (or cut a word) is drawn smaller, a pixel at a time
  // down to this size, so long translations fit where short ones do.
  float minFontSize = 0;

  void Fields(Archive& a);
};

struct LaidGlyph {
  char32_t codepoint;
  GlyphInfo* glyph;
  float x;        // pen position from the line's left edge
  float lineTop;  // distance of the line's top below the block's top
  Color color;
};

struct LaidLine {
  int first = 0;
  int count = 0;
  float width = 0;
};

// Text broken into lines and glyphs, ready to measure or draw. Reused between calls so steady
// layouts allocate nothing.
struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;
  float width = 0;
  float height = 0;
  float lineHeight = 0;
  int pixelSize = 0;
  bool wordCut = false;  // a word longer than the line was broken inside
};

// Lays text out for the style; maxWidth <= 0 (or style.wrap false) never breaks lines except at
// '\n' and <br>.
void LayoutText(FontCache& fonts, std::string_view text, const TextStyle& style, float maxWidth,
                TextLayout& out);

// Lays text out in a box (wrapped at its width when the style wraps); with style.minFontSize, at
// the largest size down to it at which the text fits the box whole.
void LayoutTextInBox(FontCache& fonts, std::string_view text, const TextStyle& style, Vec2 box,
                     TextLayout& out);

// Decodes one UTF-8 codepoint at text[i], advancing i; bad bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i);
// Characters that may start or end a line without a space (Chinese, Japanese, full-width forms).
bool IsBreakableScript(char32_t c);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::HAlign, "Left", "Center", "Right");
ENGINE_ENUM_NAMES(engine::VAlign, "Top", "Middle", "Bottom");
