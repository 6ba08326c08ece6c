#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/platform/video_image.h"

namespace engine {

// One picture of a sprite; a sprite's frames all share its size and pivot.
struct SpriteFrame {
  std::string name;        // optional, from "frame NAME"
  platform::Image pixels;  // RGBA, rows top down
  // Top-left corner of the frame in the atlas (its flat-colour copy sits right of it), valid when
  // the owning sprite's atlasGeneration matches the atlas.
  int atlasX = -1;
  int atlasY = -1;
};

// A pixel-art sprite loaded from content/sprites/<name>.sprite (format in engine/render/README.md).
class Sprite {
 public:
  std::string name;
  int width = 0;
  int height = 0;
  // Pivot in pixels from the bottom-left corner; the object's position sits there.
  Vec2 pivot;
  float pixelsPerUnit = 16;
  std::vector<SpriteFrame> frames;
  // Atlas this sprite was last packed into (see Atlas::generation).
  int atlasGeneration = -1;

  int frameCount() const { return static_cast<int>(frames.size()); }
  // Clamps out-of-range frame numbers to the nearest frame.
  const SpriteFrame& frame(int index) const;
  // Size in world units.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

  // A one-frame sprite from RGBA pixels (rows top down); used by tools and tests.
  static std::unique_ptr<Sprite> FromImage(std::string name, const platform::Image& image,
                                           Vec2 pivot, float pixelsPerUnit = 16);
};

// Reads the text form of a sprite. Errors are "file:line: message" and the result is null when
// there is any.
std::unique_ptr<Sprite> ParseSprite(std::string_view text, const std::string& fileName,
                                    std::string name, std::vector<std::string>& errors);

// Registers the sprite as an asset by its name; false (and an error) when the name is taken.
bool RegisterSprite(std::unique_ptr<Sprite> sprite, const std::string& source,
                    std::vector<std::string>& errors);

// Loads every <contentDir>/sprites/**/*.sprite as a Sprite asset named after its file. Returns the
// number loaded; problems are appended to errors.
int LoadSprites(const std::string& contentDir, std::vector<std::string>& errors);

}  // namespace engine
