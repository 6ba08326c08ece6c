#pragma once

#include <string>
#include <vector>

#include "engine/platform/video_device.h"
#include "engine/render/sprite.h"

namespace engine {

// Texture coordinates of a region (0..1, top-left origin).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The one texture every sprite, glyph and built-in shape is drawn from, so a frame needs only a
// few draw calls. Holds a white block (untextured shapes), a soft round light (fog holes), each
// sprite frame with a flat-colour copy beside it (flash materials) and, below them, a glyph area
// filled on demand.
class Atlas {
 public:
  static constexpr int kGlyphRows = 512;

  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Packs the sprites (replacing any previous content) and uploads the page. False with a message
  // when they do not fit the device's largest texture.
  bool Build(platform::VideoDevice& device, const std::vector<Sprite*>& sprites,
             std::string& error);
  bool built() const { return texture_ != 0; }
  int texture() const { return texture_; }
  // Changes with every build; sprites record the generation they were packed into.
  int generation() const { return generation_; }
  int width() const { return width_; }
  int height() const { return height_; }

  UvRect white() const { return white_; }
  UvRect light() const { return light_; }
  // The frame's region, or its flat-colour copy.
  UvRect FrameUv(const Sprite& sprite, int frame, bool flat) const;
  UvRect PixelUv(int x, int y, int w, int h) const;

  // Room for one glyph bitmap in the glyph area; false when it is full.
  bool AllocateGlyph(int w, int h, int& x, int& y);
  // Forgets every glyph (the caller drops its glyph cache with it).
  void ResetGlyphs();
  void Upload(int x, int y, const platform::Image& image);

 private:
  struct Shelf {
    int y, height, nextX;
  };
  platform::VideoDevice* device_ = nullptr;
  int texture_ = 0;
  int generation_ = 0;
  int width_ = 0, height_ = 0;
  float invWidth_ = 0, invHeight_ = 0;
  UvRect white_, light_;
  int glyphTop_ = 0;
  int glyphBottom_ = 0;  // first free row of the glyph area
  std::vector<Shelf> shelves_;
};

}  // namespace engine
