#pragma once

#include <string>
#include <string_view>

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Material;
class ScreenDraw;
class Sprite;
struct ScreenSprite;

// Something drawn in a UI rectangle that can also take the pointer.
class Graphic : public UiBehaviour {
  ENGINE_COMPONENT(Graphic, UiBehaviour)
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied in by a selectable's colour transition; not authored.
  Color tint = Color::White();

  void Fields(Archive& a) override;
  void Awake() override;

  RectTransform* rectTransform() const { return rect_; }
  // Queues the drawing; alpha is what the canvas groups above leave.
  virtual void Draw(ScreenDraw& screen, const Rect& screenRect, float alpha, float scale) = 0;

 protected:
  Color DrawColor(float alpha) const;

 private:
  RectTransform* rect_ = nullptr;
};

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or, without one, a flat colour) stretched over the rectangle.
class Image : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)
 public:
  AssetRef<Sprite> sprite;
  int frame = 0;
  AssetRef<Material> material;
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;  // authored as "imageType"
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // Filled: the shown part, from the left or the bottom
  // Sliced: the sprite's outer `border` pixels keep their size, each sprite pixel `pixelSize`
  // canvas units, and only the middle stretches, so a pixel-art frame fits any rectangle.
  int border = 0;
  float pixelSize = 1;

  void Fields(Archive& a) override;
  void Draw(ScreenDraw& screen, const Rect& screenRect, float alpha, float scale) override;

 private:
  void DrawSliced(ScreenDraw& screen, const ScreenSprite& whole, float scale) const;
};

// A text label (rich-text colour tags, <br>, wrapping) in the rectangle; the font size is in
// canvas units.
class Text : public Graphic {
  ENGINE_COMPONENT(Text, Graphic)
 public:
  std::string text;
  TextStyle style;

  void Fields(Archive& a) override;
  void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
  // The size the text wants in canvas units, wrapped at maxWidth when above 0.
  Vec2 PreferredSize(float maxWidth = 0) const;
  void Draw(ScreenDraw& screen, const Rect& screenRect, float alpha, float scale) override;
};

// Children draw, and take the pointer, only inside this rectangle.
class RectMask : public Component {
  ENGINE_COMPONENT(RectMask, Component)
 public:
  void Fields(Archive& a) override { Super::Fields(a); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "Simple", "Filled", "Sliced");
ENGINE_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical");
