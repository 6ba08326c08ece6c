/*
 * Turns a camera's settings and transform into a CameraView, the mapping between world units and
 * screen pixels that the point conversions go through. View() rebuilds that mapping from the
 * current screen size on each call, so changed settings show at once. While enabled, the camera is
 * registered with the world's RenderSystem, if there is one, and LateUpdate moves it onto its
 * follow target.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

// Late, so the camera follows where everything moved this frame.
ENGINE_REGISTER_COMPONENT_ORDERED(engine::Camera, 10000);

namespace engine {

CameraView Camera::ViewFor(int screenWidth, int screenHeight) const {
  CameraView v;
  v.x = screenWidth * viewportPosition.x;
  v.y = screenHeight * viewportPosition.y;
  v.width = screenWidth * viewportSize.x;
  v.height = screenHeight * viewportSize.y;
  v.centerX = std::floor(v.x + v.width / 2);
  v.centerY = std::floor(v.y + v.height / 2);
  if (pixelPerfect && assetsPPU > 0) {
    float refW = referenceWidth > 0 ? static_cast<float>(referenceWidth) : v.width;
    float refH = referenceHeight > 0 ? static_cast<float>(referenceHeight) : v.height;
    // The smaller ratio wins so the whole reference area fits: a 1280x800 viewport with a 320x180
    // reference gives min(4, 4.44) = 4, and 16 assets pixels per unit become 64 screen pixels.
    float zoom = (refW > 0 && refH > 0) ? std::min(v.width / refW, v.height / refH) : 1.0f;
    // A viewport without area gives zoom 0, which would put a zero under the divisions by
    // pixelsPerUnit below.
    if (zoom <= 0) zoom = 1;
    v.pixelsPerUnit = zoom * assetsPPU;
    v.snapUnit = 1.0f / assetsPPU;
  } else {
    v.pixelsPerUnit = orthographicSize > 0 ? v.height / (2 * orthographicSize) : 1.0f;
  }
  Vec3 p = transform().position();
  // Snap reads snapUnit, so this must follow the branch above. Shake is added before rounding,
  // which keeps a shaken pixel-perfect camera on the grid.
  v.position = v.Snap(Vec2{p.x, p.y} + shakeOffset);
  float angle = (transform().rotation() + shakeRotation) * kDegToRad;
  v.cosA = std::cos(angle);
  v.sinA = std::sin(angle);
  float hw = v.width / 2 / v.pixelsPerUnit, hh = v.height / 2 / v.pixelsPerUnit;
  // Half extents of the upright box around the rotated view: 10 by 5 turned 90 degrees becomes 5
  // by 10, so visible still covers the corners.
  float ex = std::fabs(hw * v.cosA) + std::fabs(hh * v.sinA);
  float ey = std::fabs(hw * v.sinA) + std::fabs(hh * v.cosA);
  v.visible = {v.position.x - ex, v.position.y - ey, v.position.x + ex, v.position.y + ey};
  return v;
}

CameraView Camera::View() const { return ViewFor(Screen::width(), Screen::height()); }

float Camera::visibleHalfHeight() const {
  CameraView v = View();
  return v.height / 2 / v.pixelsPerUnit;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = View().WorldToScreen({world.x, world.y});
  return {s.x, s.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 w = View().ScreenToWorld({screen.x, screen.y});
  return {w.x, w.y, screen.z};
}

bool Camera::SetCullingLayers(const std::vector<std::string>& names, std::string* error) {
  std::string unknown;
  // The mask is replaced even when some names are unknown; the false return and the appended error
  // report them.
  cullingMask = World::CurrentLayers().MaskOfNames(names, &unknown);
  cullingLayers_ = names;
  if (error && !unknown.empty()) *error += (error->empty() ? "" : "; ") + unknown;
  return unknown.empty();
}

void Camera::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("pixelPerfect", pixelPerfect);
  a.Field("referenceWidth", referenceWidth);
  a.Field("referenceHeight", referenceHeight);
  a.Field("assetsPPU", assetsPPU);
  a.Field("orthographicSize", orthographicSize);
  a.Field("depth", depth);
  a.Field("clearBackground", clearBackground);
  a.Field("backgroundColor", backgroundColor);
  a.Field("viewportPosition", viewportPosition);
  a.Field("viewportSize", viewportSize);
  if (a.writing()) {
    if (cullingLayers_.empty() && cullingMask == ~0u) cullingLayers_ = {"Everything"};
    a.Field("cullingMask", cullingLayers_);
  } else {
    std::vector<std::string> names;
    a.Field("cullingMask", names);
    std::string error;
    // An empty list leaves the current mask as it is.
    if (!names.empty() && !SetCullingLayers(names, &error)) a.Error("cullingMask", error);
  }
  a.Field("followTarget", followTarget);
  a.Field("followOffset", followOffset);
}

void Camera::OnEnable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->AddCamera(this);
}

void Camera::OnDisable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->RemoveCamera(this);
}

void Camera::LateUpdate() {
  if (GameObject* target = followTarget.Get()) {
    Vec3 t = target->transform().position();
    Vec3 p = transform().position();
    // Keeps the camera's own z, so only x and y follow.
    transform().SetPosition({t.x + followOffset.x, t.y + followOffset.y, p.z});
  }
}

}  // namespace engine
