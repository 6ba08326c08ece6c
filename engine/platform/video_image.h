#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

// An RGBA image, 8 bits per channel, rows from the top down (as PNG files and SDL store them).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// PNG files through SDL2_image; false with a message naming the file on failure.
bool LoadPng(const std::string& path, Image& out, std::string& error);
bool SavePng(const std::string& path, const Image& image, std::string& error);

}  // namespace engine::platform
