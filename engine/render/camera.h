#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/camera_view.h"

namespace engine {

class Archive;
class GameObject;

// An orthographic camera. Pixel-perfect cameras show referenceWidth x referenceHeight assets
// pixels (assetsPPU of them per world unit) scaled to fill the viewport, with the camera and every
// object snapped to that pixel grid. Cameras draw in ascending depth; each draws the objects
// whose layer is in its culling mask.
class Camera : public Component {
  ENGINE_COMPONENT(Camera, Component)
 public:
  bool pixelPerfect = true;
  int referenceWidth = 0;   // 0: the viewport's width in screen pixels
  int referenceHeight = 0;  // 0: the viewport's height
  int assetsPPU = 16;
  float orthographicSize = 5;  // half the view height in world units, when not pixel-perfect
  float depth = 0;
  bool clearBackground = true;
  Color backgroundColor = {0.1f, 0.1f, 0.12f, 1};
  // Viewport as fractions of the screen, from the bottom-left.
  Vec2 viewportPosition{0, 0};
  Vec2 viewportSize{1, 1};
  uint32_t cullingMask = ~0u;
  // Keeps the camera's x and y on the target (plus the offset) after every LateUpdate.
  Ref<GameObject> followTarget;
  Vec2 followOffset;
  // Written by the camera-shake library; added to the position and rotation for drawing only.
  Vec2 shakeOffset;
  float shakeRotation = 0;

  // The view at the current screen size.
  CameraView View() const;
  CameraView ViewFor(int screenWidth, int screenHeight) const;
  // Screen points are pixels from the bottom-left corner; z passes through.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  float pixelsPerUnit() const { return View().pixelsPerUnit; }
  // Half the visible height in world units.
  float visibleHalfHeight() const;

  // Replaces the culling mask from layer names ("Everything" and "Nothing" allowed).
  bool SetCullingLayers(const std::vector<std::string>& names, std::string* error = nullptr);

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<std::string> cullingLayers_;
};

}  // namespace engine
