/*
 * Compares the other object's tag with hitTag when a collision begins and, on a match, plays
 * soundFX on a pooled source.
 */
#include "game/audio/play_sfx_on_contact.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/audio/sound_effect_so.h"

namespace corvel {

void PlaySFXOnContact::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hitTag", hitTag);
  a.Field("soundFX", soundFX);
}

void PlaySFXOnContact::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A substring test: "Enemy" also matches "EnemyChampion".
  if (!collision.gameObject || !soundFX) return;
  // An empty hitTag matches every tag, because find then returns position 0.
  if (collision.gameObject->tag().find(hitTag) != std::string::npos) soundFX->Play();
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::PlaySFXOnContact)
