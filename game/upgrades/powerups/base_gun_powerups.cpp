/*
 * Adds bonuses measured from the loaded gun's base data and not from the player's current stats,
 * so bonuses gained earlier are not multiplied. The ordinary stat changes are applied first and
 * stay even if no gun data is found.
 */
#include "game/upgrades/powerups/base_gun_powerups.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/player_controller.h"

namespace corvel::PowerupSystem {

const Player::GunData* LoadedGunData(const Powerup& powerup, engine::GameObject& target) {
  const auto* gun = target.GetComponentInChildren<Player::Gun>(true);
  const Player::GunData* data = gun ? gun->gunData() : nullptr;
  // Covers both a missing gun and a gun without data; callers get null and must test for it.
  if (!data) {
    engine::Log::Errorf("Powerup '{}' finds no loaded gun under '{}'", powerup.name(),
                        target.name());
  }
  return data;
}

void DoubleBaseProjectilePowerup::Apply(engine::GameObject& target) {
  Player::PlayerController* player = PlayerOn(target);
  if (!player) return;
  ApplyStats(*player);
  if (const Player::GunData* data = LoadedGunData(*this, target)) {
    // Adding the base once doubles it: a gun with 3 projectiles gets 3 more.
    player->stats[StatType::Projectiles].AddFlatBonus(data->numOfProjectiles);
  }
}

void TripleBaseAmmoPowerup::Apply(engine::GameObject& target) {
  Player::PlayerController* player = PlayerOn(target);
  if (!player) return;
  ApplyStats(*player);
  if (const Player::GunData* data = LoadedGunData(*this, target)) {
    // Twice the base on top of the base makes three times: 6 rounds gain 12, giving 18.
    player->stats[StatType::MaxAmmo].AddFlatBonus(2 * data->maxAmmo);
  }
}

}  // namespace corvel::PowerupSystem

ENGINE_REGISTER_ASSET(corvel::PowerupSystem::DoubleBaseProjectilePowerup)
ENGINE_REGISTER_ASSET(corvel::PowerupSystem::TripleBaseAmmoPowerup)
