/*
 * Hands a list of further powerups to the shared generator when this one is applied, or logs an
 * error and changes nothing if there is no generator.
 */
#include "game/upgrades/powerups/add_to_pu_pool_powerup.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "game/upgrades/powerups/powerup_generator.h"

namespace corvel::PowerupSystem {

void AddToPUPoolPowerup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("powerupsToAdd", powerupsToAdd);
}

void AddToPUPoolPowerup::Apply(engine::GameObject&) {
  PowerupGenerator* generator = PowerupGenerator::Instance;
  if (!generator) {
    engine::Log::Errorf("Powerup '{}' finds no powerup generator", name());
    return;
  }
  std::vector<Powerup*> added;
  added.reserve(powerupsToAdd.size());
  for (const auto& p : powerupsToAdd) {
    // Unset entries are dropped so the pool never receives a null from here. Repeated entries are
    // kept, and the list may end up empty.
    if (p) added.push_back(p.Get());
  }
  generator->AddToPool(added);
}

}  // namespace corvel::PowerupSystem

ENGINE_REGISTER_ASSET(corvel::PowerupSystem::AddToPUPoolPowerup)
