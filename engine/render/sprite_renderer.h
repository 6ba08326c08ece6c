#pragma once

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

class Animator;
class Material;
class Sprite;

enum class SpriteDrawMode {
  Simple,  // the frame once
  Tiled,   // the frame repeated over `size` world units from the pivot's corner (ground tiles)
};

// Draws one frame of a sprite at the object's transform (position at the sprite's pivot; rotation
// and scale apply, so a negative x scale mirrors it as flipX does).
class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)
 public:
  AssetRef<Sprite> sprite;
  int frame = 0;
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();
  // Null draws with the default (Normal) material.
  AssetRef<Material> material;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // Tiled: the area covered, in world units; the pivot sits at its centre

  void SetSprite(Sprite* value, int frameIndex = 0);
  Material* sharedMaterial() const { return material.Get(); }
  void SetSharedMaterial(Material* value);

  ~SpriteRenderer() override;
  void Fields(Archive& a) override;
  bool Bounds(WorldRect& out) const override;
  void Draw(DrawContext& context) override;
  const Sprite* atlasSprite() const override { return sprite.Get(); }

 private:
  friend class Animator;
  Animator* driver_ = nullptr;  // the Animator that sets the sprite and frame
  // The quad's corners in world space (bl, br, tr, tl) for the local rectangle; false without a
  // sprite.
  bool Corners(Vec2 out[4], const CameraView* view, float x0, float y0, float x1, float y1) const;
  bool LocalRect(float& x0, float& y0, float& x1, float& y1) const;
  void DrawTiled(DrawContext& context, const UvRect& uv, Color32 tint);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SpriteDrawMode, "Simple", "Tiled");
