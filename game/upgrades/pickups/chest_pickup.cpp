/*
 * Runs a chest from touch to empty: a trigger by the hero's body posts the event and starts a
 * coroutine that swaps the sprite, sprays the gems and returns the chest. The routine handle is
 * the only state that says a chest is busy, and enabling and disabling both clear it, so a reused
 * chest starts closed and idle.
 */
#include "game/upgrades/pickups/chest_pickup.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collision.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/random.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_effect_so.h"
#include "game/combat/effects/pool_return.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/upgrades/pickups/pickup.h"

namespace corvel::Pickups {

void ChestPickup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("amountOfXP", amountOfXP);
  a.Field("xpOPTag", xpOPTag);
  a.Field("spriteRenderer", spriteRenderer);
  a.Field("chestOpen", chestOpen);
  a.Field("chestClosed", chestClosed);
  a.Field("xpSpawnSFX", xpSpawnSFX);
}

void ChestPickup::OnEnable() {
  StopFountain();
  Show(chestClosed.Get());
}

void ChestPickup::OnDisable() { StopFountain(); }

bool ChestPickup::opening() const {
  return _xpFountainRoutine && gameObject()->world().routines().IsRunning(_xpFountainRoutine);
}

void ChestPickup::StopFountain() {
  if (_xpFountainRoutine) StopRoutine(_xpFountainRoutine);
  _xpFountainRoutine = {};
}

void ChestPickup::Show(engine::Sprite* sprite) {
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(sprite);
}

void ChestPickup::OnTriggerEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kHeroBodyTag)) return;
  // The hero can leave and touch again during the spray; without this check that would post the
  // event twice and start a second fountain.
  if (opening()) return;
  PostNotification(this, ChestPickupEvent);
  _xpFountainRoutine = StartRoutine(XPFountain());
}

// With 8 gems the chest opens after 0.1 seconds, releases one gem every 0.1 seconds and leaves at
// about 0.9. With an amount of zero or less it opens and leaves at once.
engine::Routine ChestPickup::XPFountain() {
  co_await engine::WaitForSeconds(kOpenDelay);
  Show(chestOpen.Get());
  for (int i = 0; i < amountOfXP; ++i) {
    const engine::Vec3 at = transform().position();
    ObjectPooler* pooler = ObjectPooler::SharedInstance;
    // With no pooler or no gem to be had, this turn yields no gem, but the sound and the wait
    // still follow.
    if (engine::Transform* gem = pooler ? pooler->GetPooledObject(xpOPTag, at) : nullptr) {
      const engine::Vec3 to{at.x + engine::Random::Range(-1.0f, 1.0f),
                            at.y + engine::Random::Range(-1.0f, 1.0f), 0};
      const engine::TweenId spray = engine::Tweens::Move(gem->gameObject(), to, kSpraySeconds).id();
      if (auto* pickup = gem->gameObject()->GetComponent<Pickups::Pickup>()) {
        // The gem must know its spray tween so that its fly-in can cancel it; otherwise both would
        // move the gem at once.
        pickup->SetMovingTween(spray);
      }
    }
    if (SoundEffectSO* sound = xpSpawnSFX.Get()) sound->Play();
    co_await engine::WaitForSeconds(kGemInterval);
  }
  // Cleared before the return so that StopFountain, run by OnDisable, does not try to stop the
  // routine that is still executing this line.
  _xpFountainRoutine = {};
  ReturnToPoolAfterRoutine(*this);
}

}  // namespace corvel::Pickups

ENGINE_REGISTER_COMPONENT(corvel::Pickups::ChestPickup)
