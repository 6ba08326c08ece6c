/*
 * Hands the object back to its pool from the callback for leaving view, keeping no state of its
 * own.
 */
#include "game/combat/world/disable_on_invisible.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/combat/effects/pool_return.h"

namespace corvel {

void DisableOnInvisible::OnBecameInvisible() { ReturnToPool(*this); }

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::DisableOnInvisible)
