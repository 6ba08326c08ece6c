/*
 * Mirrors an animator's current sprite and frame into a canvas image in each LateUpdate, using
 * references that Awake takes from this object where the scene named none.
 */
#include "game/ui/menu/animator_image.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(AnimatorImage)

void AnimatorImage::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("animator", animator);
  a.Field("image", image);
}

void AnimatorImage::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!image) image = GetComponent<engine::Image>();
}

void AnimatorImage::LateUpdate() {
  const engine::Animator* source = animator.Get();
  engine::Image* target = image.Get();
  if (!source || !target) return;
  // With no current sprite the image keeps the picture it last showed.
  if (const engine::Sprite* sprite = source->currentSprite()) {
    // Assets are never changed through a reference; the field only holds what to draw.
    if (target->sprite.Get() != sprite)
      target->sprite.Set(const_cast<engine::Sprite*>(sprite), sprite->name);
    // Copied even when the sprite is unchanged, since an animation may step through the frames of
    // one sprite.
    target->frame = source->currentFrame();
  }
}

}  // namespace corvel::UI
