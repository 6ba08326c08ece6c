/*
 * Registers the list of difficulty modifiers as an asset and names its entries to the archive.
 */
#include "game/combat/spawning/difficulty_mod_list.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"

namespace corvel {

ENGINE_REGISTER_ASSET(DifficultyModList)

void DifficultyModList::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("mods", mods);
}

}  // namespace corvel
