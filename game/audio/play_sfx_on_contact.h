#pragma once

#include <string>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"

namespace corvel {

class SoundEffectSO;

// Plays a sound effect when a collision begins with an object whose tag contains hitTag.
class PlaySFXOnContact : public engine::Component {
  ENGINE_COMPONENT(PlaySFXOnContact, engine::Component)
 public:
  std::string hitTag;
  engine::AssetRef<SoundEffectSO> soundFX;

  void Fields(engine::Archive& a) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace corvel
