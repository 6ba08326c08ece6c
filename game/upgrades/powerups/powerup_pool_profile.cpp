/*
 * Ties the authored lists of powerups and of upgrade trees to their archive keys and registers
 * both profile types, so that they can be used as assets.
 */
#include "game/upgrades/powerups/powerup_pool_profile.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/upgrades/powerups/powerup.h"
#include "game/upgrades/powerups/powerup_tree_ui_data.h"

namespace corvel {

void PowerupPoolProfile::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("powerupPool", powerupPool);
}

void PowerupTreePoolProfile::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("treePool", treePool);
}

}  // namespace corvel

ENGINE_REGISTER_ASSET(corvel::PowerupPoolProfile)
ENGINE_REGISTER_ASSET(corvel::PowerupTreePoolProfile)
