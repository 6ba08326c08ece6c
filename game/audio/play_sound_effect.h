#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"

namespace corvel {
class SoundEffectSO;
}

namespace corvel::Audio {

// Plays a sound effect on request (bound to controls and events in content). On an object named
// "ClickSFX" it is the button-click sound.
class PlaySoundEffect : public engine::Component {
  ENGINE_COMPONENT(PlaySoundEffect, engine::Component)
 public:
  static constexpr const char* DefaultClickSFXName = "ClickSFX";

  engine::AssetRef<SoundEffectSO> soundFX;

  void Fields(engine::Archive& a) override;
  void Play();
};

}  // namespace corvel::Audio
