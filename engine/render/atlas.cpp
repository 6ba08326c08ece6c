/*
 * Builds one texture page holding the built-in shapes and the sprite frames, then hands out space
 * below them for glyphs. Build packs and paints the page in memory, writes each frame's position
 * and the build's generation into the sprites, and uploads the result. FrameUv turns those
 * positions into texture coordinates, while AllocateGlyph reserves a place that Upload can fill.
 */
#include "engine/render/atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/atlas_packer.h"
#include "engine/render/fog.h"

namespace engine {

namespace {

// Shared by all atlases, so no two builds get the same number; it starts at 1 because 0 marks an
// atlas never built.
int nextGeneration = 1;

constexpr int kWhiteSize = 4;
constexpr int kLightSize = 64;

void Blit(platform::Image& page, int x, int y, const platform::Image& src) {
  for (int row = 0; row < src.height; ++row) {
    std::copy_n(src.At(0, row), src.width * 4, page.At(x, y + row));
  }
}

}  // namespace

Atlas::~Atlas() {
  if (device_ && texture_) device_->DestroyTexture(texture_);
}

bool Atlas::Build(platform::VideoDevice& device, const std::vector<Sprite*>& sprites,
                  std::string& error) {
  // Items: the white block, the light, then one per frame (the frame and its flat copy side by
  // side), each with a one-pixel clear border so nearest sampling never picks a neighbour.
  std::vector<PackItem> items;
  items.push_back({kWhiteSize + 2, kWhiteSize + 2});
  items.push_back({kLightSize + 2, kLightSize + 2});
  for (const Sprite* s : sprites) {
    // A 16x16 frame takes a 36x18 item: the frame starts at x + 1 and its flat copy at x + 19,
    // with two clear columns between them.
    for (size_t f = 0; f < s->frames.size(); ++f)
      items.push_back({2 * (s->width + 2), s->height + 2});
  }
  int w = 0, h = 0;
  // Items are found by index below, so packing must keep their order in the vector. A failure here
  // returns before the sprites or the old texture are touched.
  if (!PackAll(items, 256, device.maxTextureSize(), w, h, kGlyphRows)) {
    error = "the sprites do not fit into one " + std::to_string(device.maxTextureSize()) +
            " pixel atlas";
    return false;
  }
  platform::Image page;
  page.Resize(w, h);

  // White block.
  for (int y = 0; y < kWhiteSize; ++y) {
    for (int x = 0; x < kWhiteSize; ++x)
      std::fill_n(page.At(items[0].x + 1 + x, items[0].y + 1 + y), 4, 255);
  }
  // Soft light: the revealers' fall-off from the centre to the rim.
  for (int y = 0; y < kLightSize; ++y) {
    for (int x = 0; x < kLightSize; ++x) {
      // Texel centres map to -1..1: column 0 gives -0.984 and column 63 gives 0.984, so corners
      // lie about 1.39 from the centre, beyond the rim.
      float dx = (x + 0.5f) / kLightSize * 2 - 1, dy = (y + 0.5f) / kLightSize * 2 - 1;
      uint8_t* p = page.At(items[1].x + 1 + x, items[1].y + 1 + y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(FogLight(std::sqrt(dx * dx + dy * dy)) * 255));
    }
  }
  int generation = nextGeneration++;
  // Skips the white block and the light; the loops must visit frames in the same order as those
  // that added the items.
  size_t item = 2;
  for (Sprite* s : sprites) {
    for (SpriteFrame& frame : s->frames) {
      const PackItem& placed = items[item++];
      frame.atlasX = placed.x + 1;
      frame.atlasY = placed.y + 1;
      Blit(page, frame.atlasX, frame.atlasY, frame.pixels);
      int flatX = frame.atlasX + s->width + 2;
      for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
          uint8_t* p = page.At(flatX + x, frame.atlasY + y);
          // White with the frame's own alpha keeps the silhouette, so a vertex colour fills it
          // evenly.
          p[0] = p[1] = p[2] = 255;
          p[3] = frame.pixels.At(x, y)[3];
        }
      }
    }
    s->atlasGeneration = generation;
  }

  // The old texture belongs to the old device, so it is destroyed before device_ is replaced.
  if (device_ && texture_) device_->DestroyTexture(texture_);
  device_ = &device;
  texture_ = device.CreateTexture(w, h, false);
  if (!texture_) {
    error = "cannot create the " + std::to_string(w) + "x" + std::to_string(h) + " atlas texture";
    return false;
  }
  device.UpdateTexture(texture_, 0, 0, w, h, page.pixels.data(), w * 4);
  generation_ = generation;
  width_ = w;
  height_ = h;
  // PixelUv multiplies by these, so they must be set before white_ and light_ are computed.
  invWidth_ = 1.0f / w;
  invHeight_ = 1.0f / h;
  // Sample the middle of the white block so no edge texel bleeds in.
  white_ = PixelUv(items[0].x + 2, items[0].y + 2, kWhiteSize - 2, kWhiteSize - 2);
  light_ = PixelUv(items[1].x + 1, items[1].y + 1, kLightSize, kLightSize);
  int used = 0;
  for (const PackItem& p : items) used = std::max(used, p.y + p.height);
  // ResetGlyphs copies glyphTop_, so it must be set first.
  glyphTop_ = used;
  ResetGlyphs();
  return true;
}

UvRect Atlas::PixelUv(int x, int y, int w, int h) const {
  return {x * invWidth_, y * invHeight_, (x + w) * invWidth_, (y + h) * invHeight_};
}

UvRect Atlas::FrameUv(const Sprite& sprite, int frame, bool flat) const {
  const SpriteFrame& f = sprite.frame(frame);
  int x = f.atlasX + (flat ? sprite.width + 2 : 0);
  return PixelUv(x, f.atlasY, sprite.width, sprite.height);
}

// Only the bookkeeping is cleared: old pixels stay in the texture until new glyphs overwrite them,
// and coordinates handed out earlier may then show another glyph.
void Atlas::ResetGlyphs() {
  shelves_.clear();
  glyphBottom_ = glyphTop_;
}

bool Atlas::AllocateGlyph(int w, int h, int& x, int& y) {
  if (!texture_) return false;
  int padded = w + 1;
  // Shelves hold glyphs of similar height; heights are rounded up to a multiple of 4.
  int shelfHeight = (h + 1 + 3) & ~3;
  // The first shelf of exactly the rounded height with room wins: glyphs 13 and 15 high share a
  // 16-row shelf, while one 16 high needs 20 rows.
  for (Shelf& s : shelves_) {
    if (s.height == shelfHeight && s.nextX + padded <= width_) {
      x = s.nextX;
      y = s.y;
      s.nextX += padded;
      return true;
    }
  }
  // Failing changes nothing, so the caller can reset the glyphs and ask again.
  if (glyphBottom_ + shelfHeight > height_ || padded > width_) return false;
  shelves_.push_back({glyphBottom_, shelfHeight, padded});
  x = 0;
  y = glyphBottom_;
  glyphBottom_ += shelfHeight;
  return true;
}

void Atlas::Upload(int x, int y, const platform::Image& image) {
  if (device_ && texture_) {
    device_->UpdateTexture(texture_, x, y, image.width, image.height, image.pixels.data(),
                           image.width * 4);
  }
}

}  // namespace engine
