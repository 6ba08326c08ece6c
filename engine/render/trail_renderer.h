#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/object_heap.h"
#include "engine/render/renderer.h"
#include "engine/render/strip.h"

namespace engine {

// A fading ribbon along the path the object moved in the last `time` seconds. Points age in
// scaled time, or in real time with useUnscaledTime.
class TrailRenderer : public Renderer {
  ENGINE_COMPONENT(TrailRenderer, Renderer)

 private:
  // A point keeps the trail's clock reading of when it was recorded, so that the points need no
  // visit as they age: each frame reads only the oldest and the newest.
  struct Point {
    Vec2 position;
    float recordedAt;
  };

 public:
  // What LateUpdate reads every frame comes first, so that with the point list it fits one cache
  // line: a bullet's trail is recorded every frame.
  float time = 0.5f;
  float minVertexDistance = 0.1f;
  int maxPoints = 128;
  bool emitting = true;
  bool useUnscaledTime = false;

 private:
  std::vector<Point, ObjectHeapAllocator<Point>> points_;  // oldest first
  float clock_ = 0;  // seconds; starts again when the trail empties, and every 1,024 s

 public:
  float startWidth = 0.2f;  // at the object
  float endWidth = 0;       // at the tail
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};
  AssetRef<Sprite> texture;
  int textureFrame = 0;

  // Forgets the path (a pooled object reused elsewhere starts without a streak).
  void Clear() { points_.clear(); }
  int pointCount() const { return static_cast<int>(points_.size()); }

  void Fields(Archive& a) override;
  void Awake() override;
  void LateUpdate() override;
  bool Bounds(WorldRect& out) const override;
  void Draw(DrawContext& context) override;
  const Sprite* atlasSprite() const override { return texture.Get(); }

 private:
  Vec2 Head() const;
  void Reserve();

  std::vector<StripPoint> strip_;
};

}  // namespace engine
