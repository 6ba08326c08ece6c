/*
 * Archives an upgrade tree's name and its four powerup references; Powerup::Level compares against
 * the starting and final ones to rank a powerup.
 */
#include "game/upgrades/powerups/powerup_tree_ui_data.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel {

void PowerupTreeUIData::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("nameStringID", nameStringID);
  a.Field("startingPowerup", startingPowerup);
  a.Field("leftPowerup", leftPowerup);
  a.Field("rightPowerup", rightPowerup);
  a.Field("finalPowerup", finalPowerup);
}

}  // namespace corvel

ENGINE_REGISTER_ASSET(corvel::PowerupTreeUIData)
