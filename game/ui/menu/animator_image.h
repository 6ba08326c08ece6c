#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace corvel::UI {

// Shows an Animator's current frame in a UI image: the animator drives sprite renderers only, and
// menu art (the title's eyes, the loading figure) lives in the canvas.
class AnimatorImage : public engine::Component {
  ENGINE_COMPONENT(AnimatorImage, engine::Component)
 public:
  // None: the ones on this object.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> image;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace corvel::UI
