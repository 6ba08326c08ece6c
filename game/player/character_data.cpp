/*
 * Ties both authored speeds to their field names, after the fields of the base class.
 */
#include "game/player/character_data.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"

namespace corvel {

void CharacterData::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("MoveSpeed", MoveSpeed);
  a.Field("ShootMoveSpeedMultiplier", ShootMoveSpeedMultiplier);
}

}  // namespace corvel

ENGINE_REGISTER_ASSET(corvel::CharacterData)
