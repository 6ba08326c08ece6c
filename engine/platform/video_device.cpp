/*
 * Wraps an SDL renderer behind integer texture ids and keeps draw statistics. Create picks the
 * renderer and reads its limits, then callers create and fill textures, choose a target, Draw
 * batches and Present. The texture table is shared by these calls: it maps an id to its SDL
 * texture and remembers the blend mode last set on it, so Draw changes SDL state only when needed.
 * The window has to outlive the device, because the renderer draws into it.
 */
#include "engine/platform/video_device.h"

#include <SDL.h>

#include <cstddef>

#include "engine/platform/window.h"

namespace engine::platform {

// Draw casts Vertex arrays to SDL_Vertex, so size and member offsets must agree. A change to
// either struct's layout stops the build here instead of garbling the geometry.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
  }
  // Reached only by a value outside the enumerators, which then blends as Alpha.
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<VideoDevice> VideoDevice::Create(Window& window, const VideoOptions& options,
                                                 std::string& error) {
  SDL_Renderer* renderer = nullptr;
  Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (options.driver == "software") {
    renderer = SDL_CreateRenderer(window.native(), -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
  } else {
    renderer = SDL_CreateRenderer(window.native(), -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!renderer) {
      renderer = SDL_CreateRenderer(window.native(), -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
  }
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot be used. From the next line on, the device
  // owns the renderer and destroys it.
  std::unique_ptr<VideoDevice> device(new VideoDevice());
  device->renderer_ = renderer;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    device->name_ = info.name;
    // Taken from the renderer itself, since the driver may not have granted the vsync that was
    // requested.
    device->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int limit = info.max_texture_width < info.max_texture_height ? info.max_texture_width
                                                                 : info.max_texture_height;
    // The smaller side counts, capped at 8192: 16384 by 16384 gives 8192, and 4096 by 16384 gives
    // 4096. A reported limit of 0, or a failed query, keeps the default of 4096.
    if (limit > 0) device->maxTextureSize_ = limit < 8192 ? limit : 8192;
  }
  return device;
}

// Textures go first: SDL frees a renderer's remaining textures along with it, so destroying them
// afterwards would touch freed memory.
VideoDevice::~VideoDevice() {
  for (auto& t : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Ids start at 1. Id 0, an id out of range and a freed slot all give null, which the callers treat
// as "no texture".
SDL_Texture* VideoDevice::Get(int id) const {
  if (id <= 0 || id > static_cast<int>(textures_.size())) return nullptr;
  return textures_[id - 1].texture;
}

int VideoDevice::CreateTexture(int width, int height, bool renderTarget) {
  SDL_Texture* texture = SDL_CreateTexture(
      renderer_, SDL_PIXELFORMAT_RGBA32,
      renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return 0;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  // Must agree with the BlendMode::Alpha stored in the entry below, because Draw skips the SDL
  // call when the stored mode already matches.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  Texture entry{texture, width, height, BlendMode::Alpha};
  // Freed slots are used again before the table grows: with ids 1, 2 and 3 in use, destroying 2
  // makes the next texture 2. An id kept after DestroyTexture can therefore name a different
  // texture later.
  for (size_t i = 0; i < textures_.size(); ++i) {
    if (!textures_[i].texture) {
      textures_[i] = entry;
      return static_cast<int>(i) + 1;
    }
  }
  textures_.push_back(entry);
  return static_cast<int>(textures_.size());
}

void VideoDevice::DestroyTexture(int id) {
  if (SDL_Texture* t = Get(id)) {
    SDL_DestroyTexture(t);
    textures_[id - 1] = {};
    // The id may be reissued, and a new texture under it should count as a switch.
    if (lastTexture_ == id) lastTexture_ = -1;
  }
}

void VideoDevice::UpdateTexture(int id, int x, int y, int width, int height, const uint8_t* rgba,
                                int pitch) {
  if (SDL_Texture* t = Get(id)) {
    SDL_Rect rect{x, y, width, height};
    SDL_UpdateTexture(t, &rect, rgba, pitch);
  }
}

void VideoDevice::SetTarget(int textureId) {
  if (target_ == textureId) return;
  // Get returns null for id 0, and a null target selects the window.
  SDL_SetRenderTarget(renderer_, Get(textureId));
  target_ = textureId;
}

void VideoDevice::SetClip(const PixelRect* rect) {
  if (rect) {
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

// SDL clears the whole target here, ignoring the clip rectangle set by SetClip.
void VideoDevice::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_RenderClear(renderer_);
}

void VideoDevice::Draw(int textureId, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
  if (vertexCount <= 0) return;
  SDL_Texture* texture = Get(textureId);
  if (texture) {
    // The blend mode belongs to the texture, so it is cached per entry. Untextured geometry uses
    // the renderer's draw blend mode instead, which is set on each such call.
    Texture& entry = textures_[textureId - 1];
    if (entry.blend != blend) {
      SDL_SetTextureBlendMode(texture, ToSdl(blend));
      entry.blend = blend;
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  // Untextured batches count too: ids 3, 3, 0, 3 on a new device make three switches. ResetStats
  // leaves lastTexture_ alone, so a first batch that repeats the previous id adds none.
  if (textureId != lastTexture_) {
    ++stats_.textureSwitches;
    lastTexture_ = textureId;
  }
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                     indices, indexCount);
  ++stats_.drawCalls;
  stats_.vertices += vertexCount;
}

void VideoDevice::Present() { SDL_RenderPresent(renderer_); }

bool VideoDevice::ReadPixels(Image& out) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // Resize gives exactly w * 4 bytes per row, the pitch passed below. If the read then fails, out
  // has already lost its former contents.
  out.Resize(w, h);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                              w * 4) == 0;
}

int VideoDevice::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int VideoDevice::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

}  // namespace engine::platform
