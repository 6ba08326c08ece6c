#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/video_font.h"

namespace engine {

class Atlas;

// The scripts a font of the chain can be the first choice for.
enum class FontScript : uint8_t {
  Alphabetic,  // Latin, Greek, Cyrillic and everything not below
  Cjk,         // Chinese, Japanese and Korean, with their punctuation and full-width forms
};
FontScript ScriptOf(char32_t codepoint);

// One font of the chain: a file, the face within it, and the script it is the first choice for.
struct FontSource {
  std::string path;
  int faceIndex = 0;
  FontScript script = FontScript::Alphabetic;
};

// Noto Sans (Debian's fonts-noto-core) for Latin with its extensions, Greek and Cyrillic; Noto
// Sans CJK (fonts-noto-cjk, face 2: the Simplified Chinese cut) for Chinese, Japanese and Korean.
// Each falls back on the other for what it lacks.
std::vector<FontSource> DefaultFontChain();

struct FontMetrics {
  int ascent = 0;  // of the tallest font of the chain, so every font shares one baseline
  int height = 0;
  int lineSkip = 0;
};

// A glyph at one pixel size: the font of the chain that draws it, its advance and, once
// rasterised, where its bitmap sits in the atlas relative to the pen position and the line's top.
struct GlyphInfo {
  int advance = 0;
  int8_t font = -1;      // index in the chain of the font that draws it
  bool missing = false;  // no font of the chain has it: the first font's replacement box stands in
  bool empty = false;    // nothing to draw (spaces)
  bool rasterised = false;
  int atlasGeneration = -1;  // atlas the bitmap lives in
  int offsetX = 0, offsetY = 0;
  int width = 0, height = 0;
  int atlasX = 0, atlasY = 0;
};

// Glyph metrics and bitmaps of the UI's chain of fonts, by pixel size. The font that draws a
// codepoint is chosen once, when the glyph is first laid out, and kept with it. Metrics work
// without a window (layouts measure text headless); bitmaps go into the atlas's glyph area on
// first use.
class FontCache {
 public:
  FontCache();
  ~FontCache();

  // Logs one clear error for each file that cannot be opened and goes on with the others; text
  // measures as empty only when none opens.
  void SetFonts(std::vector<FontSource> chain);
  bool available();
  const std::vector<FontSource>& chain() const { return chain_; }

  static int ClampSize(float pixelSize);
  // Null when no font of the chain is available.
  const FontMetrics* Metrics(int pixelSize);
  GlyphInfo* Glyph(char32_t codepoint, int pixelSize);
  // Kerning between two laid glyphs; 0 when different fonts draw them.
  int Kerning(char32_t previous, const GlyphInfo& previousGlyph, char32_t codepoint,
              const GlyphInfo& glyph, int pixelSize);
  // Puts the glyph's bitmap into the atlas; false when the glyph area is full (the glyph is then
  // skipped this frame and the cache starts afresh next frame).
  bool Rasterise(GlyphInfo& glyph, char32_t codepoint, int pixelSize, Atlas& atlas);
  // Drops bitmaps when the atlas asked for it or was rebuilt.
  void BeginFrame(Atlas& atlas);

 private:
  struct SizedFont {
    int size;
    std::vector<std::unique_ptr<platform::Font>> faces;  // one per source; null when it failed
    FontMetrics metrics;
  };
  SizedFont* Sized(int pixelSize);
  // The face that draws the glyph, or null.
  const platform::Font* FaceOf(const SizedFont& sized, const GlyphInfo& glyph) const;
  static uint64_t Key(char32_t c, int size) { return (uint64_t(size) << 32) | c; }

  std::vector<FontSource> chain_;
  std::vector<bool> failed_;  // per source, so each missing file is reported once
  std::vector<SizedFont> fonts_;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  platform::Image scratch_;
  platform::Image trimmed_;
  bool resetPending_ = false;
};

}  // namespace engine
