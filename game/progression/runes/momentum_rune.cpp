/*
 * Turns experience pickups into a short move-speed buff. Init prepares a TemporaryRefreshingBuff
 * on the rune's object and observes the pickup event; each event then activates that one buff.
 * OnDestroy only stops observing, since the buff handles its own ending.
 */
#include "game/progression/runes/momentum_rune.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/core/notification_center.h"
#include "game/upgrades/pickups/xp_pickup.h"
#include "game/upgrades/powerups/buff_player_stats.h"

namespace corvel::RuneSystem {

void MomentumRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("moveSpeedBoostPerLevel", moveSpeedBoostPerLevel);
  a.Field("duration", duration);
}

void MomentumRune::Init() {
  // A buff component already on the object is reused, which avoids a second one beside it.
  TemporaryRefreshingBuff* buff = gameObject()->GetComponent<TemporaryRefreshingBuff>();
  if (!buff) buff = gameObject()->AddComponent<TemporaryRefreshingBuff>();
  // Replaces whatever changes the component held. At 0.05 per level, level 2 gives 0.10. The value
  // is fixed here, so a level changed after Init would not reach the buff.
  buff->statChanges = {
      {.type = StatType::MoveSpeed, .value = moveSpeedBoostPerLevel * static_cast<float>(level)}};
  buff->duration = duration;
  _buff = buff;
  AddObserver(Handler::Of<&MomentumRune::OnXPPickup>(this), Pickups::XPPickup::XPPickupEvent);
}

void MomentumRune::OnDestroy() {
  RemoveObserver(Handler::Of<&MomentumRune::OnXPPickup>(this), Pickups::XPPickup::XPPickupEvent);
}

void MomentumRune::OnXPPickup() {
  // A level-0 boost would change nothing.
  if (level <= 0) return;
  if (TemporaryRefreshingBuff* buff = _buff.Get()) buff->Activate();
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::MomentumRune)
