#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/core/cd_data.h"

namespace engine {
class Archive;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace corvel {

// A hit flash for `duration` seconds of the shared battle clock (so it freezes with the game):
// the base sprite takes the flash material, or, with an overlay renderer, the overlay shows a copy
// of the base sprite. A flash asked for while one runs is ignored. The component switches itself
// on for a flash and off when it ends, so only flashing ones are updated each frame.
class FlashSprite : public engine::Component {
  ENGINE_COMPONENT(FlashSprite, engine::Component)
 public:
  engine::AssetRef<engine::Material> flashMaterial;
  float duration = 0.1f;
  // Optional overlay drawn over the base sprite while flashing.
  engine::Ref<engine::SpriteRenderer> sprite;
  // The flashed sprite; this object's own renderer when not set.
  engine::Ref<engine::SpriteRenderer> baseSpt;
  // The overlay in use.
  engine::Ref<engine::SpriteRenderer> Flashsprite;
  CDData cd;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void Flash();
  void StopFlash();
  // No flash is running: the last one ran its full length or was stopped.
  bool ready() const { return cd.length() < 0 || cd.IsComplete(); }

 private:
  engine::Material* _baseMaterial = nullptr;
};

}  // namespace corvel
