/*
 * Turns a string into positioned glyphs and lines for measuring and drawing. LayoutText goes
 * through the text once, reading tags, decoding UTF-8 and placing glyphs at a running pen; when a
 * glyph would overrun the width, the line is closed at the last place it may break and the glyphs
 * after that move to the next line. LayoutTextInBox repeats this at smaller sizes until the text
 * fits. Results go into the caller's TextLayout, whose vectors keep their capacity between calls
 * and whose glyph pointers come from the font cache.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/render/font_cache.h"

namespace engine {

void TextStyle::Fields(Archive& a) {
  a.Field("fontSize", fontSize);
  a.Field("color", color);
  a.Field("hAlign", hAlign);
  a.Field("vAlign", vAlign);
  a.Field("wrap", wrap);
  a.Field("richText", richText);
  a.Field("lineSpacing", lineSpacing);
  a.Field("outlineColor", outlineColor);
  a.Field("outlineWidth", outlineWidth);
  a.Field("minFontSize", minFontSize);
}

// Needs i < text.size(). Each path moves i on by at least one, so a loop over the text ends even
// on bad input.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  // The lead byte's high bits give the number of bytes to follow: 0xE4 >> 4 is 14, so two. Stray
  // continuation bytes give -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  // A sequence cut off by the end of the text uses up one byte only.
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload: for two extra bytes 0x3F >> 2 is 0x0F, its low four bits.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      // Stops on the offending byte so it is decoded by itself next: E4 41 42 gives U+FFFD, 'A',
      // 'B'.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Hangul syllables (from U+AC00) lie outside these ranges, so Korean text breaks at spaces.
bool IsBreakableScript(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

namespace {

// Punctuation and small kana that may not begin a line of Chinese or Japanese.
bool ClosesLine(char32_t c) {
  static constexpr char32_t kClosing[] = {
      U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',
      U'}',      U'%',      U'\u2026', U'\u3001', U'\u3002', U'\u3009', U'\u300B', U'\u300D',
      U'\u300F', U'\u3011', U'\u3015', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049',
      U'\u3063', U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u30A1', U'\u30A3', U'\u30A5',
      U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5',
      U'\u30F6', U'\u30FB', U'\u30FC', U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A',
      U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D'};
  for (char32_t k : kClosing) {
    if (k == c) return true;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(std::string_view s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha stays 1 for the short form: "#FF8000" fills three parts with 1, about 0.5 and 0. The
  // output is written only once every digit has parsed.
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = (hi * 16 + lo) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// None makes the caller treat the '<' as an ordinary character.
enum class Tag { None, Break, ColorOpen, ColorClose };

// Recognises a tag at text[i] ('<'); sets length and, for colours, the colour.
Tag ReadTag(std::string_view text, size_t i, size_t& length, Color& color) {
  size_t close = text.find('>', i);
  if (close == std::string_view::npos) return Tag::None;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  // Set even when the result is None, so it counts only for a recognised tag.
  length = close - i + 1;
  if (tag == "br" || tag == "br/" || tag == "br /") return Tag::Break;
  if (tag == "/color") return Tag::ColorClose;
  if (tag.substr(0, 6) == "color=") {
    std::string_view value = tag.substr(6);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (ParseHexColor(value, color)) return Tag::ColorOpen;
  }
  return Tag::None;
}

}  // namespace

void LayoutText(FontCache& fonts, std::string_view text, const TextStyle& style, float maxWidth,
                TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.width = out.height = 0;
  out.wordCut = false;
  int px = FontCache::ClampSize(style.fontSize);
  out.pixelSize = px;
  const FontMetrics* metrics = fonts.Metrics(px);
  // Without metrics the layout has no lines at all, unlike empty text, which has one.
  if (!metrics) {
    out.lineHeight = 0;
    return;
  }
  out.lineHeight = metrics->lineSkip * style.lineSpacing;
  bool wrap = style.wrap && maxWidth > 0;

  // Colours nested deeper than this still apply, but the one they replace is not saved.
  constexpr int kMaxDepth = 8;
  Color stack[kMaxDepth];
  int depth = 0;
  Color current = style.color;

  size_t lineStart = 0;  // index of the line's first glyph
  size_t breakAt = 0;    // where the line may be broken (a glyph index > lineStart), 0 for none
  float pen = 0;
  char32_t previous = 0;
  const GlyphInfo* previousGlyph = nullptr;

  // Closes the line before glyph index end. Spaces do not count towards the width unless a visible
  // glyph follows, and an empty line still takes up a line's height.
  auto finishLine = [&](size_t end) {
    LaidLine line;
    line.first = static_cast<int>(lineStart);
    line.count = static_cast<int>(end - lineStart);
    float lineTop = out.lines.size() * out.lineHeight;
    for (size_t k = lineStart; k < end; ++k) {
      LaidGlyph& g = out.glyphs[k];
      g.lineTop = lineTop;
      if (g.codepoint != ' ') line.width = std::max(line.width, g.x + g.glyph->advance);
    }
    out.lines.push_back(line);
    out.width = std::max(out.width, line.width);
  };
  // Starts a new line at glyph index `from`, moving the glyphs after it along.
  auto breakLine = [&](size_t from) {
    finishLine(from);
    // With glyphs 10 wide and a limit of 45, "ab cd" overruns at 'd' with the pen at 40. The break
    // is at 'c', x = 30, so 'c' moves to 0 and the pen to 10. When no glyph follows the break,
    // shifting by the pen itself returns it to 0.
    float shift = from < out.glyphs.size() ? out.glyphs[from].x : pen;
    for (size_t k = from; k < out.glyphs.size(); ++k) out.glyphs[k].x -= shift;
    pen -= shift;
    lineStart = from;
    breakAt = 0;
  };

  size_t i = 0;
  while (i < text.size()) {
    if (style.richText && text[i] == '<') {
      size_t length = 0;
      Color tagColor;
      Tag tag = ReadTag(text, i, length, tagColor);
      if (tag != Tag::None) {
        i += length;
        if (tag == Tag::Break) {
          breakLine(out.glyphs.size());
          // The next glyph starts a line and has no left neighbour to kern with.
          previous = 0;
        } else if (tag == Tag::ColorOpen) {
          if (depth < kMaxDepth) stack[depth++] = current;
          current = tagColor;
        } else if (depth > 0) {
          current = stack[--depth];
        } else {
          current = style.color;
        }
        continue;
      }
    }
    char32_t c = DecodeUtf8(text, i);
    if (c == '\r') continue;
    if (c == '\n') {
      breakLine(out.glyphs.size());
      previous = 0;
      continue;
    }
    if (c == '\t') c = ' ';
    GlyphInfo* glyph = fonts.Glyph(c, px);
    // A character without a glyph leaves previous alone, so kerning works between the glyphs
    // really placed.
    if (!glyph) continue;
    float kern =
        previous ? static_cast<float>(fonts.Kerning(previous, *previousGlyph, c, *glyph, px)) : 0;
    size_t index = out.glyphs.size();
    bool breakable = IsBreakableScript(c);
    // Such a character allows a break before it; the test after it is placed allows one behind it.
    if (breakable && index > lineStart) breakAt = index;
    // A closing mark never starts a line: the break goes before the character it closes.
    if (breakAt == index && index > lineStart + 1 && ClosesLine(c) &&
        IsBreakableScript(out.glyphs[index - 1].codepoint)) {
      // In "日本、" the mark has index 2, so the break moves to 1 and "本、" wraps together. The
      // lineStart + 1 test keeps at least one glyph on the line above.
      breakAt = index - 1;
    }
    // Spaces may hang past the edge without wrapping, and a line takes its first glyph even if
    // that alone is too wide.
    if (wrap && c != ' ' && index > lineStart && pen + kern + glyph->advance > maxWidth) {
      // With no earlier break and no breakable character here, the line splits inside a word;
      // LayoutTextInBox counts that as not fitting.
      if (breakAt <= lineStart && !breakable) out.wordCut = true;
      breakLine(breakAt > lineStart ? breakAt : index);
      kern = 0;
    }
    out.glyphs.push_back({c, glyph, pen + kern, 0, current});
    pen += kern + glyph->advance;
    previous = c;
    previousGlyph = glyph;
    if (c == ' ' || breakable) breakAt = out.glyphs.size();
  }
  // Closing the last line even when empty guarantees one line, so the unsigned subtraction below
  // cannot wrap. Three lines at lineHeight 30 with a font height of 28 give 2 * 30 + 28 = 88.
  finishLine(out.glyphs.size());
  out.height = (out.lines.size() - 1) * out.lineHeight + metrics->height;
}

void LayoutTextInBox(FontCache& fonts, std::string_view text, const TextStyle& style, Vec2 box,
                     TextLayout& out) {
  // Zero turns wrapping off in LayoutText; the box width is still checked by fits.
  const float width = style.wrap ? box.x : 0;
  LayoutText(fonts, text, style, width, out);
  if (style.minFontSize <= 0) return;
  // Half a pixel of slack: sizes are whole pixels and boxes are not.
  auto fits = [&] {
    return out.width <= box.x + 0.5f && out.height <= box.y + 0.5f && !out.wordCut;
  };
  const int smallest = FontCache::ClampSize(style.minFontSize);
  if (fits() || out.pixelSize <= smallest) return;
  TextStyle smaller = style;
  // Each step is a full layout: from 24 down to 18 there are up to six more. If none fits, out
  // keeps the smallest.
  for (int px = out.pixelSize - 1; px >= smallest; --px) {
    smaller.fontSize = static_cast<float>(px);
    LayoutText(fonts, text, smaller, width, out);
    if (fits()) return;
  }
}

}  // namespace engine
