/*
 * Holds what powerups have in common: archived fields, display texts, the rank within a tree and
 * the granting step that applies a powerup and announces it.
 */
#include "game/upgrades/powerups/powerup.h"

#include "engine/data/archive.h"
#include "engine/render/sprite.h"
#include "game/core/notification_center.h"
#include "game/upgrades/powerups/powerup_tree_ui_data.h"

namespace corvel {

void Powerup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("icon", icon);
  a.Field("nameStringID", nameStringID);
  a.Field("descriptionStringID", descriptionStringID);
  a.Field("isRepeatable", isRepeatable);
  a.Field("anyPrereqFulfill", anyPrereqFulfill);
  a.Field("prereqs", prereqs);
  a.Field("powerupTreeUIData", powerupTreeUIData);
}

std::string Powerup::nameString() const { return std::string(nameStringID.value()); }

std::string Powerup::description() const { return std::string(descriptionStringID.value()); }

int Powerup::Level() const {
  const PowerupTreeUIData* tree = powerupTreeUIData.Get();
  if (!tree) return 2;
  // Ranks go by identity with the tree's ends; anything else that points to the tree counts as a
  // branch.
  if (tree->startingPowerup.Get() == this) return 0;
  if (tree->finalPowerup.Get() == this) return 2;
  return 1;
}

void Powerup::ApplyAndNotify(engine::GameObject& target) {
  Apply(target);
  // A handler may call ApplyAndNotify again, as TripleNextPowerup does.
  PostNotification(this, AppliedNotifcation);
}

}  // namespace corvel
