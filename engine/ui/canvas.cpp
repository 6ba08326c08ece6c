/*
 * Sizes a canvas and sets the scale from its units to screen pixels. Awake makes sure there is a
 * RectTransform and lays it out once; UpdateLayout then recomputes the size, scale and root
 * transform from whatever screen size it is given. Enabling and disabling add the canvas to the UI
 * system and remove it, if one exists.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("renderMode", renderMode);
  a.Field("referenceResolution", referenceResolution);
  a.Field("scaleWithScreenSize", scaleWithScreenSize);
  a.Field("screenMatchMode", screenMatchMode);
  a.Field("matchWidthOrHeight", matchWidthOrHeight);
  a.Field("constantScaleFactor", constantScaleFactor);
  a.Field("sortingOrder", sortingOrder);
  a.Field("worldCamera", worldCamera);
}

void Canvas::Awake() {
  gameObject()->GetOrAddComponent<RectTransform>();
  UpdateLayout(Screen::width(), Screen::height());
}

void Canvas::OnEnable() {
  if (auto* ui = UiSystem::Instance()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (auto* ui = UiSystem::Instance()) ui->RemoveCanvas(this);
}

Vec2 Canvas::size() const {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->size() : Vec2{};
}

const Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera.Get()) return c;
  // Without an assigned camera, only a world-space canvas falls back to the main one; other modes
  // give null.
  if (renderMode != CanvasRenderMode::WorldSpace || !World::HasCurrent()) return nullptr;
  auto* render = World::Current().GetSystem<RenderSystem>();
  return render ? render->mainCamera() : nullptr;
}

void Canvas::UpdateLayout(int screenWidth, int screenHeight) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  if (renderMode == CanvasRenderMode::WorldSpace) {
    rt->size_ = rt->sizeDelta_;
    scale_ = 1;
    return;
  }
  // At least one pixel, so that a zero-sized screen can't make the scale 0, which is divided by
  // below.
  float w = static_cast<float>(std::max(1, screenWidth));
  float h = static_cast<float>(std::max(1, screenHeight));
  if (scaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
    const float byWidth = w / referenceResolution.x;
    const float byHeight = h / referenceResolution.y;
    // The blend is done on logarithms, so double and half cancel out: 1600x450 against 800x900
    // gives ratios 2 and 0.5, and a match of 0.5 yields 1. Expand takes 0.5, making the canvas
    // 3200x900, no smaller than the reference on either axis.
    scale_ = screenMatchMode == ScreenMatchMode::Expand
                 ? std::min(byWidth, byHeight)
                 : std::pow(2.0f, Lerp(std::log2(byWidth), std::log2(byHeight),
                                       Clamp01(matchWidthOrHeight)));
  } else {
    scale_ = constantScaleFactor > 0 ? constantScaleFactor : 1;
  }
  Vec2 size{w / scale_, h / scale_};
  rt->pivot_ = {0.5f, 0.5f};
  rt->sizeDelta_ = size;
  rt->size_ = size;
  Transform& t = gameObject()->transform();
  // Under a parent only the rect is set; the transform stays as it was.
  if (t.parent()) return;
  // With the centred pivot, this puts the rect's lower corner at the origin.
  Vec3 position{w / 2, h / 2, 0};
  if (!(t.localPosition() == position)) t.SetLocalPosition(position);
  Vec3 scale{scale_, scale_, 1};
  if (!(t.localScale() == scale)) t.SetLocalScale(scale);
  if (t.localRotation() != 0) t.SetLocalRotation(0);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Canvas)
