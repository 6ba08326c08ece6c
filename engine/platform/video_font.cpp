/*
 * Opens a font face with SDL_ttf and answers questions about its glyphs one codepoint at a time.
 * Open starts the library if needed and is the only way to get a Font, so the other methods can
 * rely on an open face. Render turns one glyph into an Image, whose pixels no longer depend on
 * SDL.
 */
#include "engine/platform/video_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine::platform {

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex, int pixelSize,
                                 std::string& error) {
  // The library is shared by all fonts, so it is started only when not yet running. The destructor
  // closes just its own face and leaves the others usable.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  // SDL_ttf takes the size before the face index, the reverse of this function's parameters.
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
  if (!font) {
    error = path + ": cannot open the font (" + TTF_GetError() + ")";
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  std::unique_ptr<Font> result(new Font());
  result->font_ = font;
  result->pixelSize_ = pixelSize;
  return result;
}

Font::~Font() {
  if (font_) TTF_CloseFont(font_);
}

int Font::ascent() const { return TTF_FontAscent(font_); }
int Font::descent() const { return TTF_FontDescent(font_); }
int Font::height() const { return TTF_FontHeight(font_); }
int Font::lineSkip() const { return TTF_FontLineSkip(font_); }

bool Font::HasGlyph(char32_t codepoint) const {
  return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codepoint)) != 0;
}

bool Font::Metrics(char32_t codepoint, GlyphMetrics& out) const {
  return TTF_GlyphMetrics32(font_, static_cast<Uint32>(codepoint), &out.minX, &out.maxX, &out.minY,
                            &out.maxY, &out.advance) == 0;
}

// The order matters: previous is the left glyph of the pair.
int Font::Kerning(char32_t previous, char32_t codepoint) const {
  return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous),
                                        static_cast<Uint32>(codepoint));
}

bool Font::Render(char32_t codepoint, Image& out) const {
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(codepoint), white);
  if (!glyph) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
  // The converted surface is a separate copy, so the source is released before the result is
  // checked and neither path leaks it.
  SDL_FreeSurface(glyph);
  if (!rgba) return false;
  out.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad its rows while Image does not, so rows are copied singly: a glyph 5 pixels wide
    // copies 20 bytes per row, whatever the pitch.
    std::memcpy(out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out.width > 0 && out.height > 0;
}

}  // namespace engine::platform
