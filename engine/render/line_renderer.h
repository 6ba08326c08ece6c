#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/render/renderer.h"
#include "engine/render/strip.h"

namespace engine {

// A ribbon through a list of points (lasers, chains). The width and colour blend from start to
// end along the line; an optional sprite frame is stretched along it.
class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer, Renderer)
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // else positions are in the object's local space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  AssetRef<Sprite> texture;
  int textureFrame = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  // The material's main texture: the sprite frame drawn along the line (null for flat colour).
  void SetTexture(Sprite* sprite, int frame = 0);

  void Fields(Archive& a) override;
  bool Bounds(WorldRect& out) const override;
  void Draw(DrawContext& context) override;
  const Sprite* atlasSprite() const override { return texture.Get(); }

 private:
  Vec2 WorldPoint(int index) const;
  std::vector<StripPoint> strip_;
};

}  // namespace engine
