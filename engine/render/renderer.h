#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/render/camera_view.h"

namespace engine {

class Archive;
class Atlas;
class DrawList;
class FontCache;
class Sprite;
struct TextLayout;

// What a renderer draws with: the camera's view, the batch and the shared atlas and fonts.
struct DrawContext {
  const CameraView& view;
  DrawList& list;
  Atlas& atlas;
  FontCache& fonts;
  TextLayout& layout;  // scratch for text
};

// Base of everything drawn in the world. Renderers draw sorted by sorting layer, then sorting
// order, then depth (larger z first, so nearer objects draw over farther ones), then the order in
// which they were enabled. A renderer that stops being seen by every camera calls
// OnBecameInvisible on its object's components.
class Renderer : public Component {
  ENGINE_COMPONENT(Renderer, Component)
 public:
  int sortingOrder = 0;

  const std::string& sortingLayerName() const { return sortingLayer_; }
  int sortingLayerIndex() const { return sortingLayerIndex_; }
  // Unknown names log an error and keep the current layer.
  void SetSortingLayer(std::string_view name);

  // Seen by at least one camera in the last frame.
  bool isVisible() const;

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  // World-space bounds of what is drawn now; false when there is nothing to draw.
  virtual bool Bounds(WorldRect& out) const = 0;
  virtual void Draw(DrawContext& context) = 0;
  // The sprite drawn from (so the atlas can be rebuilt before drawing when it is missing).
  virtual const Sprite* atlasSprite() const { return nullptr; }

  // Bookkeeping of the render system.
  int registryIndex = -1;
  uint64_t enableSerial = 0;
  bool visible_ = false;
  bool hasDrawBounds = false;
  WorldRect drawBounds;
  uint32_t boundsPass = 0;  // the visibility pass that last worked out drawBounds
  // Whether a component of the object hears OnBecameInvisible (only then is visibility worked
  // out every frame), and the component list it was read from (its size and the object's count
  // of components added).
  bool hears = false;
  uint32_t heardSize = UINT32_MAX;
  uint32_t heardAdds = 0;
  int hearingIndex = -1;  // place in the render system's list of the registered that hear

 private:
  std::string sortingLayer_ = "Default";
  int sortingLayerIndex_ = -1;
};

}  // namespace engine
