#pragma once

#include <memory>
#include <string>

#include "engine/platform/video_image.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::platform {

struct GlyphMetrics {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int advance = 0;
};

// One face of a TrueType/OpenType file at one pixel size, through SDL2_ttf.
class Font {
 public:
  // Null with a message naming the file when it cannot be opened.
  static std::unique_ptr<Font> Open(const std::string& path, int faceIndex, int pixelSize,
                                    std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const;
  int descent() const;  // negative
  int height() const;
  int lineSkip() const;
  bool HasGlyph(char32_t codepoint) const;
  bool Metrics(char32_t codepoint, GlyphMetrics& out) const;
  int Kerning(char32_t previous, char32_t codepoint) const;
  // The glyph in white with coverage in alpha, in a box of the font's height whose left edge is
  // the pen position plus min(0, minX). False for glyphs with no pixels (spaces).
  bool Render(char32_t codepoint, Image& out) const;

 private:
  Font() = default;
  TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
};

}  // namespace engine::platform
