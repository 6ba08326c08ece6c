#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

// Text placed in the world (damage numbers, labels over objects), anchored at the object's
// position by the alignment and scaled by its transform. fontSize is the height of the font in
// world units; glyphs are rasterised at the camera's pixel size, so they stay crisp.
class TextMesh : public Renderer {
  ENGINE_COMPONENT(TextMesh, Renderer)
 public:
  std::string text;
  float fontSize = 0.5f;
  Color color = Color::White();
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool richText = true;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // in font pixels

  void SetText(std::string_view value);

  void Fields(Archive& a) override;
  bool Bounds(WorldRect& out) const override;
  void Draw(DrawContext& context) override;

 private:
  TextStyle Style(float pixelSize) const;
  // Size of the text in world units at scale 1, remeasured when the text or size changes.
  Vec2 Measure() const;
  mutable std::string measuredText_;
  mutable float measuredSize_ = -1;
  mutable Vec2 measured_;
};

}  // namespace engine
