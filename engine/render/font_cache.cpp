/*
 * Chooses a font from the chain for each codepoint, caches its metrics by pixel size, and copies
 * its bitmap into the atlas when first drawn. Glyph must come first, as it supplies the GlyphInfo
 * that Kerning and Rasterise work on; both go through Sized, which opens the chain's faces once
 * per size. When the atlas has no room, resetPending_ holds back new bitmaps until BeginFrame
 * clears the glyph area.
 */
#include "engine/render/font_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/atlas.h"

namespace engine {

FontScript ScriptOf(char32_t c) {
  const bool cjk = (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
                   (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, punctuation, kana, Han
                   (c >= 0xA960 && c <= 0xA97F) ||  // Hangul jamo extended
                   (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables
                   (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
                   (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
                   (c >= 0xFF00 && c <= 0xFFEF) ||  // full- and half-width forms
                   (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
  // This only sets the order of preference: Glyph still tries the fonts of the other script when
  // the preferred ones lack the codepoint.
  return cjk ? FontScript::Cjk : FontScript::Alphabetic;
}

std::vector<FontSource> DefaultFontChain() {
  return {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, FontScript::Alphabetic},
          {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, FontScript::Cjk}};
}

FontCache::FontCache() {
  glyphs_.reserve(2048);
  fonts_.reserve(16);
}

FontCache::~FontCache() = default;

void FontCache::SetFonts(std::vector<FontSource> chain) {
  chain_ = std::move(chain);
  failed_.assign(chain_.size(), false);
  // Cached glyphs store an index into the old chain, so they must go with its faces. Pointers
  // handed out by Metrics and Glyph end here.
  fonts_.clear();
  glyphs_.clear();
}

bool FontCache::available() { return Metrics(16) != nullptr; }

int FontCache::ClampSize(float pixelSize) {
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
}

// Opens each size on first request and keeps it. The pointer can go stale when a later size makes
// fonts_ grow, so don't hold it across requests for other sizes.
FontCache::SizedFont* FontCache::Sized(int pixelSize) {
  for (SizedFont& f : fonts_) {
    if (f.size == pixelSize) return &f;
  }
  SizedFont sized{pixelSize, {}, {}};
  sized.faces.resize(chain_.size());
  int below = 0, gap = 0;  // the deepest descent and the widest line gap of the chain
  bool any = false;
  for (size_t i = 0; i < chain_.size(); ++i) {
    if (failed_[i]) continue;
    std::string error;
    auto face = platform::Font::Open(chain_[i].path, chain_[i].faceIndex, pixelSize, error);
    if (!face) {
      // The mark covers the whole source, so later sizes skip it without another attempt until
      // SetFonts resets it.
      failed_[i] = true;
      Log::Errorf(
          "text: {} (install the fonts-noto-core and fonts-noto-cjk packages or choose other "
          "fonts); the other fonts of the chain draw its characters",
          error);
      continue;
    }
    any = true;
    sized.metrics.ascent = std::max(sized.metrics.ascent, face->ascent());
    // Ascent and descent are maximised separately, so the line can be taller than each font alone:
    // ascent 17 with height 22 and ascent 14 with height 20 give 17 + 6 = 23.
    below = std::max(below, face->height() - face->ascent());
    gap = std::max(gap, face->lineSkip() - face->height());
    sized.faces[i] = std::move(face);
  }
  if (!any) return nullptr;
  sized.metrics.height = sized.metrics.ascent + below;
  sized.metrics.lineSkip = sized.metrics.height + gap;
  fonts_.push_back(std::move(sized));
  return &fonts_.back();
}

const platform::Font* FontCache::FaceOf(const SizedFont& sized, const GlyphInfo& glyph) const {
  return glyph.font >= 0 ? sized.faces[glyph.font].get() : nullptr;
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
  // The fonts made for the codepoint's script first, then the others, each in chain order.
  const FontScript script = ScriptOf(codepoint);
  GlyphInfo info;
  for (int pass = 0; pass < 2 && info.font < 0; ++pass) {
    for (size_t i = 0; i < f->faces.size(); ++i) {
      const platform::Font* face = f->faces[i].get();
      // Pass 0 accepts only fonts of the codepoint's script and pass 1 only the rest, so no font
      // is asked twice.
      if (face && (chain_[i].script == script) == (pass == 0) && face->HasGlyph(codepoint)) {
        info.font = static_cast<int8_t>(i);
        break;
      }
    }
  }
  if (info.font < 0) {
    // No font has it: the first one's replacement box shows it, as SDL_ttf draws it.
    info.missing = true;
    // Sized returns a font only if at least one face opened, so this finds one and FaceOf below is
    // not null.
    for (size_t i = 0; i < f->faces.size() && info.font < 0; ++i) {
      if (f->faces[i]) info.font = static_cast<int8_t>(i);
    }
  }
  platform::GlyphMetrics m;
  if (!FaceOf(*f, info)->Metrics(codepoint, m)) {
    info.empty = true;
    // Without metrics the glyph draws nothing but still moves the pen by half the size, 8 pixels
    // at size 16.
    info.advance = pixelSize / 2;
  } else {
    info.advance = m.advance;
    info.empty = m.maxX <= m.minX || m.maxY <= m.minY;
  }
  // Growing an unordered_map does not move its elements, so callers may keep this pointer until
  // SetFonts.
  return &glyphs_.emplace(Key(codepoint, pixelSize), info).first->second;
}

int FontCache::Kerning(char32_t previous, const GlyphInfo& previousGlyph, char32_t codepoint,
                       const GlyphInfo& glyph, int pixelSize) {
  if (previousGlyph.font != glyph.font) return 0;
  SizedFont* f = Sized(pixelSize);
  const platform::Font* face = f ? FaceOf(*f, glyph) : nullptr;
  return face ? face->Kerning(previous, codepoint) : 0;
}

bool FontCache::Rasterise(GlyphInfo& glyph, char32_t codepoint, int pixelSize, Atlas& atlas) {
  if (glyph.empty) return true;
  // A rebuilt atlas has another generation, which makes the old position invalid and sends the
  // glyph through rasterising again.
  if (glyph.rasterised && glyph.atlasGeneration == atlas.generation()) return true;
  // Glyphs already in the atlas pass the check above and keep drawing; only new ones wait.
  if (resetPending_) return false;
  SizedFont* f = Sized(pixelSize);
  const platform::Font* face = f ? FaceOf(*f, glyph) : nullptr;
  if (!face || !face->Render(codepoint, scratch_)) {
    // Marking it empty stops a failed render from being retried every frame.
    glyph.empty = true;
    return true;
  }
  platform::GlyphMetrics m;
  face->Metrics(codepoint, m);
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
  // x1 is still -1 when every pixel was fully transparent.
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
  // The box starts at the pen, or left of it when minX is negative: minX -2 with no trimmed
  // columns gives -2.
  glyph.offsetX = std::min(0, m.minX) + x0;
  // Each font's box has its own ascent above the baseline; the line's is the chain's tallest.
  glyph.offsetY = y0 + f->metrics.ascent - face->ascent();
  glyph.width = trimmed_.width;
  glyph.height = trimmed_.height;
  glyph.atlasX = ax;
  glyph.atlasY = ay;
  return true;
}

// Call this before the frame's first Rasterise: clearing the glyph area later would pull bitmaps
// from under quads already queued. Metrics and font choices survive; only the bitmaps are made
// again.
void FontCache::BeginFrame(Atlas& atlas) {
  if (!resetPending_) return;
  resetPending_ = false;
  atlas.ResetGlyphs();
  for (auto& [key, glyph] : glyphs_) glyph.rasterised = false;
}

}  // namespace engine
