/*
 * Handles pickups that act the moment the hero's body touches them, with no flight and no routine.
 * Each posts its event and then removes itself, one to its pool and the other by destruction.
 */
#include "game/upgrades/pickups/touch_pickups.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/audio/sound_effect_so.h"
#include "game/combat/effects/pool_return.h"
#include "game/core/notification_center.h"
#include "game/upgrades/pickups/chest_pickup.h"

namespace corvel::Pickups {

namespace {
// The collision may carry no object, so that is tested before the tag.
bool ByHeroBody(const engine::Collision2D& collision) {
  return collision.gameObject && collision.gameObject->CompareTag(kHeroBodyTag);
}
}  // namespace

void DevilDealPickup::OnTriggerEnter2D(const engine::Collision2D& collision) {
  if (!ByHeroBody(collision)) return;
  // Posted before the return, so listeners are told while the pickup is still out of its pool.
  PostNotification(this, DevilDealPickupEvent);
  ReturnToPool(*this);
}

void HaloPickup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("soundFX", soundFX);
}

void HaloPickup::OnTriggerEnter2D(const engine::Collision2D& collision) {
  // Destruction waits for the end of the frame; a second touch before then is the same pickup.
  if (!ByHeroBody(collision) || gameObject()->destroyQueued()) return;
  PostNotification(this, HaloPickupEvent);
  // Played after the check above, so a repeated touch in the same frame gives neither a second
  // event nor a second sound.
  if (SoundEffectSO* sound = soundFX.Get()) sound->Play();
  gameObject()->Destroy();
}

}  // namespace corvel::Pickups

ENGINE_REGISTER_COMPONENT(corvel::Pickups::DevilDealPickup)
ENGINE_REGISTER_COMPONENT(corvel::Pickups::HaloPickup)
