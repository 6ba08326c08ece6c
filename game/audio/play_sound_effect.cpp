/*
 * Lets content trigger soundFX by calling the registered Play method, which uses a pooled source
 * and does nothing while no effect is assigned.
 */
#include "game/audio/play_sound_effect.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "game/audio/sound_effect_so.h"

namespace corvel::Audio {

void PlaySoundEffect::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("soundFX", soundFX);
}

void PlaySoundEffect::Play() {
  if (soundFX) soundFX->Play();
}

}  // namespace corvel::Audio

ENGINE_REGISTER_COMPONENT(corvel::Audio::PlaySoundEffect)
ENGINE_REGISTER_METHOD(corvel::Audio::PlaySoundEffect, Play)
