#include "game/combat/effects/flash_sprite.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace corvel {

void FlashSprite::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("flashMaterial", flashMaterial);
  a.Field("duration", duration);
  a.Field("sprite", sprite);
  a.Field("baseSpt", baseSpt);
}

// Set up on the first activation rather than before the first frame: a monster taken from its
// pool can be hit before its first frame, and the material remembered then must be its own.
void FlashSprite::Awake() {
  cd = CDData();
  Flashsprite = sprite;
  if (!baseSpt.Get()) baseSpt = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* base = baseSpt.Get()) _baseMaterial = base->sharedMaterial();
  // Idle until the first flash: the switch keeps it off the per-frame list.
  StopFlash();
}

void FlashSprite::Flash() {
  // A stopped flash marks its timer idle (length -1), which never completes; idle is ready.
  if (!ready()) return;
  cd.Set(static_cast<int32_t>(std::floor(duration * 1000)));
  SetEnabled(true);
  if (!gameObject()->activeInHierarchy()) return;
  engine::SpriteRenderer* base = baseSpt.Get();
  if (!base) return;
  if (engine::SpriteRenderer* overlay = Flashsprite.Get()) {
    overlay->SetSprite(base->sprite.Get(), base->frame);
    overlay->flipX = base->flipX;
    overlay->flipY = base->flipY;
    overlay->SetEnabled(true);
  } else {
    base->SetSharedMaterial(flashMaterial.Get());
  }
}

void FlashSprite::Update() {
  if (cd.IsComplete()) StopFlash();
}

void FlashSprite::OnDisable() { StopFlash(); }

void FlashSprite::StopFlash() {
  cd.SetLenOnly(int32_t{-1});
  // Update has nothing to watch until the next flash; most monsters are not flashing.
  SetEnabled(false);
  if (engine::SpriteRenderer* overlay = Flashsprite.Get()) {
    overlay->SetEnabled(false);
  } else if (engine::SpriteRenderer* base = baseSpt.Get()) {
    base->SetSharedMaterial(_baseMaterial);
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::FlashSprite)
ENGINE_REGISTER_METHOD(corvel::FlashSprite, Flash)
ENGINE_REGISTER_METHOD(corvel::FlashSprite, StopFlash)
