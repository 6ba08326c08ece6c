/*
 * Components that change the hero once, in Start, and log an error when the hero or its health is
 * missing.
 */
#include "game/upgrades/powerups/start_up_buffs.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"

namespace corvel {

void FlatDamageUp::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("damage", damage);
}

void FlatDamageUp::Start() {
  Player::PlayerController* hero = Player::PlayerController::Instance;
  if (!hero) {
    engine::Log::Error("FlatDamageUp finds no hero");
    return;
  }
  // Needs no RefreshDerivedValue call, as bullet damage is not among the stats that function
  // handles.
  hero->stats[StatType::BulletDamage].AddFlatBonus(damage);
}

void StartHalfHP::Start() {
  Player::PlayerController* hero = Player::PlayerController::Instance;
  Player::Health* health = hero ? hero->playerHealth.Get() : nullptr;
  if (!health) {
    engine::Log::Error("StartHalfHP finds no hero health");
    return;
  }
  // Integer division: a maximum of 7 costs 3 hit points, and a maximum of 1 costs none.
  health->HPChange(-(health->maxHP() / 2));
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::FlatDamageUp)
ENGINE_REGISTER_COMPONENT(corvel::StartHalfHP)
