#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/video_font.h"

namespace engine {

class Atlas;

// Default font: Noto Sans CJK (Debian's fonts-noto-cjk) covers Latin, Cyrillic, Chinese, Japanese
// and Korean; face 2 is its Simplified Chinese cut.
inline constexpr const char* kDefaultFontPath =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr int kDefaultFontFace = 2;

struct FontMetrics {
  int ascent = 0;
  int height = 0;
  int lineSkip = 0;
};

// A glyph at one pixel size: its advance and, once rasterised, where its bitmap sits in the atlas
// relative to the pen position and the line's top.
struct GlyphInfo {
  int advance = 0;
  bool empty = false;  // nothing to draw (spaces)
  bool rasterised = false;
  int atlasGeneration = -1;  // atlas the bitmap lives in
  int offsetX = 0, offsetY = 0;
  int width = 0, height = 0;
  int atlasX = 0, atlasY = 0;
};

// Glyph metrics and bitmaps of the one UI font, by pixel size. Metrics work without a window
// (layouts measure text headless); bitmaps go into the atlas's glyph area on first use.
class FontCache {
 public:
  FontCache();
  ~FontCache();

  // Logs a clear error when the file cannot be opened; text then measures as empty.
  void SetFont(std::string path, int faceIndex);
  bool available();
  const std::string& path() const { return path_; }

  static int ClampSize(float pixelSize);
  // Null when the font is unavailable.
  const FontMetrics* Metrics(int pixelSize);
  GlyphInfo* Glyph(char32_t codepoint, int pixelSize);
  int Kerning(char32_t previous, char32_t codepoint, int pixelSize);
  // Puts the glyph's bitmap into the atlas; false when the glyph area is full (the glyph is then
  // skipped this frame and the cache starts afresh next frame).
  bool Rasterise(GlyphInfo& glyph, char32_t codepoint, int pixelSize, Atlas& atlas);
  // Drops bitmaps when the atlas asked for it or was rebuilt.
  void BeginFrame(Atlas& atlas);

 private:
  struct SizedFont {
    int size;
    std::unique_ptr<platform::Font> font;
    FontMetrics metrics;
  };
  SizedFont* Sized(int pixelSize);
  static uint64_t Key(char32_t c, int size) { return (uint64_t(size) << 32) | c; }

  std::string path_;
  int face_ = 0;
  bool failed_ = false;
  std::vector<SizedFont> fonts_;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  platform::Image scratch_;
  platform::Image trimmed_;
  bool resetPending_ = false;
};

}  // namespace engine
