/*
 * Registers the manual reload state, whose one override sits in its class.
 */
#include "game/player/manual_reload_state.h"

#include "engine/data/type_registry.h"

ENGINE_REGISTER_COMPONENT(corvel::Player::ManualReloadState)
