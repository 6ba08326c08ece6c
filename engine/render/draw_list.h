#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/platform/video_device.h"
#include "engine/render/atlas.h"

namespace engine {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(const Color& c);
};

// Collects triangles in engine screen coordinates (pixels, origin bottom-left, y up) and sends
// them to the device in as few draw calls as the texture, blend and clip changes allow.
class DrawList {
 public:
  DrawList();
  // targetHeight flips y into the device's top-left coordinates.
  void Begin(platform::VideoDevice* device, int targetHeight);
  void SetState(int texture, platform::BlendMode blend);
  // Clip in screen coordinates (bottom-left origin); null clears it.
  void SetClip(const float* rectXYWH);
  // Scales the alpha of every vertex added from now on (255: as given); fading one renderer this
  // way keeps it in the batch.
  void SetFade(uint8_t fade) { fade_ = fade; }
  // Corners counter-clockwise from the bottom-left; uv's v0 is the top of the picture.
  void Quad(Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl, const UvRect& uv, Color32 color);
  void Rect(float x0, float y0, float x1, float y1, const UvRect& uv, Color32 color);
  // Raw geometry: vertices then indices relative to the returned base.
  int AddVertex(Vec2 p, Color32 color, float u, float v);
  void AddTriangle(int a, int b, int c);
  void Flush();
  int pendingVertices() const { return static_cast<int>(vertices_.size()); }

 private:
  platform::VideoDevice* device_ = nullptr;
  float height_ = 0;
  int texture_ = 0;
  platform::BlendMode blend_ = platform::BlendMode::Alpha;
  uint8_t fade_ = 255;
  std::vector<platform::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
