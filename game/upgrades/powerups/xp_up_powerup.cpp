/*
 * Adds an experience bonus on top of what StatPowerup does to its target; the amount is read from
 * the "xpMultiplier" data field.
 */
#include "game/upgrades/powerups/xp_up_powerup.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/player/player_xp.h"

namespace corvel::PowerupSystem {

void XPUpPowerup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("xpMultiplier", xpMultiplier);
}

void XPUpPowerup::Apply(engine::GameObject& target) {
  StatPowerup::Apply(target);
  // StatPowerup::Apply has already run here, so a target without the component still keeps that
  // part.
  auto* xp = target.GetComponentInChildren<Player::PlayerXP>(true);
  if (!xp) {
    engine::Log::Errorf("Powerup '{}' finds no experience component under '{}'", name(),
                        target.name());
    return;
  }
  xp->xpMultiplier.AddMultiplierBonus(xpMultiplier);
}

}  // namespace corvel::PowerupSystem

ENGINE_REGISTER_ASSET(corvel::PowerupSystem::XPUpPowerup)
