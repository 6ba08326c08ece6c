#include "game/battle/menu_states.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "game/battle/combat_state.h"
#include "game/battle/pause_state.h"
#include "game/battle/run_end_states.h"
#include "game/player/health.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(PowerupMenuState)
ENGINE_REGISTER_COMPONENT(ChestState)
ENGINE_REGISTER_COMPONENT(DevilDealState)
ENGINE_REGISTER_COMPONENT(VelkaHaloState)
ENGINE_REGISTER_COMPONENT(SynergyUIState)

void ReturningState::Enter() {
  engine::Log::Infof("{} entered; it has no screen yet and returns at once", GetType().name);
  StartStateRoutine(ReturnNextFrame());
}

void ReturningState::Exit() { StopStateRoutine(); }

engine::Routine ReturningState::ReturnNextFrame() {
  co_await engine::NextFrame{};
  Return();
}

void ReturningState::Return() {
  Health* health = playerHealth();
  if (health && health->isDead()) {
    ChangeStateFromRoutine<PlayerDeadState>();
  } else {
    ChangeStateFromRoutine<CombatState>();
  }
}

void SynergyUIState::Return() { ChangeStateFromRoutine<PauseState>(); }

}  // namespace corvel::Core
