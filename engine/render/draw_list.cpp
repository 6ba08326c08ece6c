/*
 * Batches coloured, textured triangles and hands them to the video device when the texture, blend
 * mode, clip or target changes, or on an explicit Flush. A base index from AddVertex holds only
 * until the next flush, which empties the vertex array, so set the state and clip before adding a
 * shape's vertices.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 Color32::From(const Color& c) {
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

DrawList::DrawList() {
  vertices_.reserve(1 << 16);
  // Matches the vertex reserve: 65536 vertices are 16384 quads, at 6 indices each 98304.
  indices_.reserve(3 << 15);
}

void DrawList::Begin(platform::VideoDevice* device, int targetHeight) {
  // Leftover triangles still belong to the former device, so they go out before it is replaced.
  Flush();
  device_ = device;
  height_ = static_cast<float>(targetHeight);
}

void DrawList::SetState(int texture, platform::BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  Flush();
  texture_ = texture;
  blend_ = blend;
}

void DrawList::SetClip(const float* r) {
  Flush();
  if (!device_) return;
  if (!r) {
    device_->SetClip(nullptr);
    return;
  }
  // Rounds outwards so partly covered pixels stay in: x 10.5 and width 100 give columns 10 to 111,
  // a width of 101.
  int x0 = static_cast<int>(std::floor(r[0])), x1 = static_cast<int>(std::ceil(r[0] + r[2]));
  int yTop = static_cast<int>(std::floor(height_ - (r[1] + r[3])));
  int yBottom = static_cast<int>(std::ceil(height_ - r[1]));
  platform::PixelRect rect{x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
  device_->SetClip(&rect);
}

int DrawList::AddVertex(Vec2 p, Color32 c, float u, float v) {
  // Adding 127 rounds to the nearest value, and a fade of 255 leaves alpha unchanged.
  auto a = static_cast<uint8_t>((c.a * fade_ + 127) / 255);
  vertices_.push_back({p.x, height_ - p.y, c.r, c.g, c.b, a, u, v});
  return static_cast<int>(vertices_.size()) - 1;
}

void DrawList::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void DrawList::Quad(Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl, const UvRect& uv, Color32 color) {
  int a = AddVertex(bl, color, uv.u0, uv.v1);
  AddVertex(br, color, uv.u1, uv.v1);
  AddVertex(tr, color, uv.u1, uv.v0);
  AddVertex(tl, color, uv.u0, uv.v0);
  AddTriangle(a, a + 1, a + 3);
  AddTriangle(a + 1, a + 2, a + 3);
}

void DrawList::Rect(float x0, float y0, float x1, float y1, const UvRect& uv, Color32 color) {
  Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, uv, color);
}

void DrawList::Flush() {
  if (device_ && !indices_.empty()) {
    device_->Draw(texture_, blend_, vertices_.data(), static_cast<int>(vertices_.size()),
                  indices_.data(), static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
