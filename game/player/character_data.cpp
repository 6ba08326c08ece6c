/*
 * Ties a hero's authored fields to their names in the data and registers the asset type. The
 * quoted names are the data's keys, so renaming one means changing the authored assets too.
 */
#include "game/player/character_data.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "game/upgrades/powerups/powerup_pool_profile.h"

namespace corvel {

void CharacterData::Fields(engine::Archive& a) {
  Super::Fields(a);
  // When read, non-empty string IDs are also added to LocalizedString::AuthoredKeys.
  a.Field("nameStringID", nameStringID);
  a.Field("descriptionStringID", descriptionStringID);
  a.Field("animController", animController);
  a.Field("portrait", portrait);
  a.Field("startHP", startHP);
  a.Field("MoveSpeed", MoveSpeed);
  a.Field("ShootMoveSpeedMultiplier", ShootMoveSpeedMultiplier);
  a.Field("passiveTemplate", passiveTemplate);
  a.Field("exclusivePowerups", exclusivePowerups);
}

}  // namespace corvel

ENGINE_REGISTER_ASSET(corvel::CharacterData)
