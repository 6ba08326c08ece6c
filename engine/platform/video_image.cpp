/*
 * Moves images between files and the tightly packed RGBA layout of Image, with an SDL surface as
 * the step between. Loading converts whatever format the decoder produced and then copies it,
 * while saving lends the image's own memory to SDL.
 */
#include "engine/platform/video_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine::platform {

bool LoadPng(const std::string& path, Image& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = path + ": cannot read the image (" + IMG_GetError() + ")";
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so a failed conversion does not leak the decoded surface.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = path + ": cannot convert the image (" + SDL_GetError() + ")";
    return false;
  }
  // out is first touched here, so a failed load leaves its contents as they were.
  out.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool SavePng(const std::string& path, const Image& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = path + ": nothing to save (empty image)";
    return false;
  }
  // The surface borrows the pixels without copying them, and freeing it leaves them alone. The
  // cast is needed because SDL takes a non-const pointer. pixels must hold width * height * 4
  // bytes.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = path + ": cannot wrap the image (" + SDL_GetError() + ")";
    return false;
  }
  int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    error = path + ": cannot write the PNG (" + IMG_GetError() + ")";
    return false;
  }
  return true;
}

}  // namespace engine::platform
