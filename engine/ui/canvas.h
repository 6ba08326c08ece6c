#pragma once

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class Camera;

// Screen-space canvases cover the screen (both modes are laid out in screen pixels; the camera
// of ScreenSpaceCamera is the one used for conversions); a world-space canvas is a rectangle in
// the world seen through its camera.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// How a screen-space canvas follows a screen of another shape than its reference resolution:
// MatchWidthOrHeight blends the two ratios (below); Expand takes the smaller one, so the whole
// reference rectangle stays on screen and the extra room falls on the longer side.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// The root of a UI tree. A screen-space canvas is scaled from its reference resolution: the
// scale is 2^lerp(log2(width / refWidth), log2(height / refHeight), matchWidthOrHeight), or with
// Expand min(width / refWidth, height / refHeight), and its rectangle is the screen divided by
// that scale (canvas units).
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas, Component)
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Vec2 referenceResolution{800, 450};
  bool scaleWithScreenSize = true;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;
  // Canvases draw (and take the pointer) in ascending order; later is on top.
  int sortingOrder = 0;
  Ref<Camera> worldCamera;

  void Fields(Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  float scaleFactor() const { return scale_; }
  // Width and height in canvas units.
  Vec2 size() const;
  // The camera that turns screen points into this canvas's space (world-space canvases).
  const Camera* eventCamera() const;
  // Fits the canvas to the screen.
  void UpdateLayout(int screenWidth, int screenHeight);

 private:
  float scale_ = 1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera",
                  "WorldSpace");
ENGINE_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand");
