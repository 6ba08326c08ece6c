#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/video_image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::platform {

class Window;

// One corner of a triangle: position in device pixels (top-left origin, y down), colour, and
// texture coordinates (0..1). Laid out like SDL_Vertex so batches go to SDL without copying.
struct Vertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

enum class BlendMode : uint8_t {
  Alpha,     // src over dst
  Add,       // dst + src * srcAlpha
  Multiply,  // dst * src (alpha kept)
  Opaque,    // src replaces dst
};

// A rectangle in device pixels, top-left origin.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct VideoStats {
  int drawCalls = 0;
  int textureSwitches = 0;
  int vertices = 0;
};

struct VideoOptions {
  bool vsync = true;
  // Empty: an accelerated renderer where available, else software. "software" forces SDL's
  // software renderer, whose output is the same on every machine.
  std::string driver;
};

// The SDL renderer of a window: textures by id, batched triangles, render targets, read-back.
class VideoDevice {
 public:
  static std::unique_ptr<VideoDevice> Create(Window& window, const VideoOptions& options,
                                             std::string& error);
  ~VideoDevice();
  VideoDevice(const VideoDevice&) = delete;
  VideoDevice& operator=(const VideoDevice&) = delete;

  // Nearest-sampled RGBA textures; 0 means failure. Render targets can be drawn into.
  int CreateTexture(int width, int height, bool renderTarget);
  void DestroyTexture(int id);
  // Replaces a region with RGBA pixels (rows top down, pitch in bytes).
  void UpdateTexture(int id, int x, int y, int width, int height, const uint8_t* rgba, int pitch);

  // 0 draws into the window.
  void SetTarget(int textureId);
  void SetClip(const PixelRect* rect);
  void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Indexed triangles with one texture (0 for none) and blend mode: one draw call.
  void Draw(int textureId, BlendMode blend, const Vertex* vertices, int vertexCount,
            const int* indices, int indexCount);
  void Present();
  // The window's current pixels (call before Present).
  bool ReadPixels(Image& out);

  // Size of the current target in pixels.
  int outputWidth() const;
  int outputHeight() const;
  int maxTextureSize() const { return maxTextureSize_; }
  const std::string& rendererName() const { return name_; }
  bool vsync() const { return vsync_; }

  const VideoStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  VideoDevice() = default;
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    BlendMode blend = BlendMode::Alpha;
  };
  SDL_Texture* Get(int id) const;

  SDL_Renderer* renderer_ = nullptr;
  std::vector<Texture> textures_;  // id - 1
  int lastTexture_ = -1;
  int target_ = 0;
  int maxTextureSize_ = 4096;
  bool vsync_ = false;
  std::string name_;
  VideoStats stats_;
};

}  // namespace engine::platform
