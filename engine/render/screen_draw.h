#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/text_layout.h"

namespace engine {

class Atlas;
class DrawList;
class FontCache;
class Material;
class Sprite;

// A rectangle in screen pixels: (x, y) is its bottom-left corner, origin at the bottom-left of
// the window, y up.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  ScreenRect Intersect(const ScreenRect& o) const;
};

// A sprite frame stretched over a screen rectangle.
struct ScreenSprite {
  const Sprite* sprite = nullptr;
  int frame = 0;
  ScreenRect rect;
  Color tint = Color::White();
  const Material* material = nullptr;  // null: Normal
  bool flipX = false;
  bool flipY = false;
  // Part of the frame to show, as fractions from its bottom-left (fill bars, partial images).
  ScreenRect source{0, 0, 1, 1};
};

// Screen-space drawing for the UI. Everything queued during a frame is drawn after the world and
// the fog, in the order it was queued, and the queue empties when the next frame begins (so what
// the last frame queued can be inspected). Headless, items are queued and counted but not drawn;
// text is still measured with the real font, so layouts are the same.
//
//   auto& screen = world.GetSystem<engine::RenderSystem>()->screen();
//   screen.FillRect({10, 10, 200, 40}, {0, 0, 0, 0.5f});
//   screen.DrawText("Level <color=#FFD700>3</color>", {10, 10, 200, 40}, style);
class ScreenDraw {
 public:
  enum class Kind : uint8_t { Sprite, Rect, Text, PushClip, PopClip };
  struct Item {
    Kind kind;
    ScreenRect rect;
    Color color;
    ScreenSprite sprite;
    TextStyle style;
    uint32_t textStart = 0;
    uint32_t textLength = 0;
  };

  ScreenDraw();

  void DrawSprite(const ScreenSprite& sprite);
  void FillRect(const ScreenRect& rect, Color color);
  // Text laid out inside the rectangle: wrapped at its width when the style wraps, drawn smaller
  // (down to the style's minFontSize, when set) where it would not fit, aligned by the style's
  // horizontal and vertical alignment, not clipped (push a clip for that).
  void DrawText(std::string_view text, const ScreenRect& rect, const TextStyle& style);
  // Width and height the text takes with the style (wrapped at maxWidth when > 0 and the style
  // wraps). Tags of rich text take no room.
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);
  // Later items draw only inside the rectangle (intersected with the enclosing clip) until the
  // matching PopClip.
  void PushClip(const ScreenRect& rect);
  void PopClip();

  const std::vector<Item>& items() const { return items_; }
  int itemCount() const { return static_cast<int>(items_.size()); }
  std::string_view TextOf(const Item& item) const {
    return std::string_view(text_).substr(item.textStart, item.textLength);
  }

  // Used by the render system.
  void Clear();
  void SetFonts(FontCache* fonts) { fonts_ = fonts; }
  void Draw(DrawList& list, Atlas& atlas);
  // Sprites queued this frame, for the atlas check before drawing.
  template <class Fn>
  void ForEachSprite(Fn&& fn) const {
    for (const Item& item : items_) {
      if (item.kind == Kind::Sprite && item.sprite.sprite) fn(item.sprite.sprite);
    }
  }

 private:
  std::vector<Item> items_;
  std::string text_;
  FontCache* fonts_ = nullptr;
  TextLayout layout_;
  std::vector<ScreenRect> clipStack_;
};

}  // namespace engine
