/*
 * Opens the font once per pixel size, remembers each glyph's metrics, and copies its bitmap into
 * the atlas when it is first drawn. Glyph supplies the entry that Rasterise later fills in. When
 * the atlas's glyph area is full, Rasterise asks for a reset, and BeginFrame carries it out before
 * the next frame's text is drawn.
 */
#include "engine/render/font_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/atlas.h"

namespace engine {

FontCache::FontCache() {
  glyphs_.reserve(2048);
  fonts_.reserve(16);
}

FontCache::~FontCache() = default;

void FontCache::SetFont(std::string path, int faceIndex) {
  path_ = std::move(path);
  face_ = faceIndex;
  failed_ = false;
  fonts_.clear();
  glyphs_.clear();
}

bool FontCache::available() { return Metrics(16) != nullptr; }

int FontCache::ClampSize(float pixelSize) {
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
}

// The pointer refers into fonts_, so opening another size may invalidate it. One failed open stops
// further sizes from being tried until SetFont is called, which also keeps the error from being
// logged every frame; sizes already open still work.
FontCache::SizedFont* FontCache::Sized(int pixelSize) {
  for (SizedFont& f : fonts_) {
    if (f.size == pixelSize) return &f;
  }
  if (failed_) return nullptr;
  std::string error;
  auto font = platform::Font::Open(path_, face_, pixelSize, error);
  if (!font) {
    failed_ = true;
    Log::Errorf(
        "text: {} (install the fonts-noto-cjk package or choose another font); text is "
        "not drawn",
        error);
    return nullptr;
  }
  FontMetrics m{font->ascent(), font->height(), font->lineSkip()};
  fonts_.push_back({pixelSize, std::move(font), m});
  return &fonts_.back();
}

const FontMetrics* FontCache::Metrics(int pixelSize) {
  SizedFont* f = Sized(pixelSize);
  return f ? &f->metrics : nullptr;
}

GlyphInfo* FontCache::Glyph(char32_t codepoint, int pixelSize) {
  auto it = glyphs_.find(Key(codepoint, pixelSize));
  if (it != glyphs_.end()) return &it->second;
  SizedFont* f = Sized(pixelSize);
  if (!f) return nullptr;
  platform::GlyphMetrics m;
  GlyphInfo info;
  if (!f->font->Metrics(codepoint, m)) {
    info.empty = true;
    // Without metrics the glyph is blank but half an em wide, so the text after it keeps its
    // spacing.
    info.advance = pixelSize / 2;
  } else {
    // Codepoints the font lacks get its replacement box, as SDL_ttf draws them.
    info.advance = m.advance;
    info.empty = m.maxX <= m.minX || m.maxY <= m.minY;
  }
  return &glyphs_.emplace(Key(codepoint, pixelSize), info).first->second;
}

int FontCache::Kerning(char32_t previous, char32_t codepoint, int pixelSize) {
  SizedFont* f = Sized(pixelSize);
  return f ? f->font->Kerning(previous, codepoint) : 0;
}

bool FontCache::Rasterise(GlyphInfo& glyph, char32_t codepoint, int pixelSize, Atlas& atlas) {
  if (glyph.empty) return true;
  // A bitmap counts only for the atlas generation it was uploaded to; after a change it is
  // rendered and placed again.
  if (glyph.rasterised && glyph.atlasGeneration == atlas.generation()) return true;
  if (resetPending_) return false;
  SizedFont* f = Sized(pixelSize);
  if (!f || !f->font->Render(codepoint, scratch_)) {
    glyph.empty = true;
    return true;
  }
  platform::GlyphMetrics m;
  f->font->Metrics(codepoint, m);
  // Trim the clear margins of the rendered box.
  int x0 = scratch_.width, y0 = scratch_.height, x1 = -1, y1 = -1;
  for (int y = 0; y < scratch_.height; ++y) {
    for (int x = 0; x < scratch_.width; ++x) {
      if (scratch_.At(x, y)[3] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) {
    glyph.empty = true;
    return true;
  }
  trimmed_.Resize(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < trimmed_.height; ++y) {
    std::copy_n(scratch_.At(x0, y0 + y), trimmed_.width * 4, trimmed_.At(0, y));
  }
  int ax = 0, ay = 0;
  if (!atlas.AllocateGlyph(trimmed_.width, trimmed_.height, ax, ay)) {
    resetPending_ = true;
    Log::Warning("text: the glyph cache is full; it starts afresh next frame");
    return false;
  }
  atlas.Upload(ax, ay, trimmed_);
  glyph.rasterised = true;
  glyph.atlasGeneration = atlas.generation();
  // The rendered box starts at the pen, or left of it when minX is negative. With minX -2 and one
  // clear column trimmed, the bitmap starts at -1.
  glyph.offsetX = std::min(0, m.minX) + x0;
  glyph.offsetY = y0;
  glyph.width = trimmed_.width;
  glyph.height = trimmed_.height;
  glyph.atlasX = ax;
  glyph.atlasY = ay;
  return true;
}

void FontCache::BeginFrame(Atlas& atlas) {
  if (!resetPending_) return;
  resetPending_ = false;
  atlas.ResetGlyphs();
  // Advances stay cached, so layout is unaffected; only the bitmaps have to be uploaded again.
  for (auto& [key, glyph] : glyphs_) glyph.rasterised = false;
}

}  // namespace engine
