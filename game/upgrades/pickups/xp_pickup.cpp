/*
 * Supplies the effects of gems and hearts, which run when the base pickup's flight ends. Both look
 * for the component to change on the hero and do nothing to the hero if it is not found.
 */
#include "game/upgrades/pickups/xp_pickup.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"

namespace corvel::Pickups {

namespace {
// The hero's component among the children of the pickupper's root.
template <class T>
T* OnHero(engine::GameObject* pickupper) {
  if (!pickupper) return nullptr;
  // The pickupper may be a child object of the hero, so the search climbs to the root and then
  // goes down through its children.
  return pickupper->transform().root()->gameObject()->GetComponentInChildren<T>();
}
}  // namespace

void XPPickup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("amount", amount);
  a.Field("spt", spt);
}

void XPPickup::Init() {
  Super::Init();
  if (engine::SpriteRenderer* sprite = spt.Get()) sprite->SetEnabled(true);
}

void XPPickup::UsePickup(engine::GameObject* pickupper) {
  if (auto* xp = OnHero<Player::PlayerXP>(pickupper)) xp->GainXP(amount);
  // Posted whether or not a PlayerXP was found, so the event tells that a gem was used, not that
  // experience was gained.
  PostNotification(this, XPPickupEvent);
}

void HPPickup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("amount", amount);
}

void HPPickup::UsePickup(engine::GameObject* pickupper) {
  if (auto* health = OnHero<Player::Health>(pickupper)) health->HPChange(amount);
}

}  // namespace corvel::Pickups

ENGINE_REGISTER_COMPONENT(corvel::Pickups::XPPickup)
ENGINE_REGISTER_COMPONENT(corvel::Pickups::HPPickup)
