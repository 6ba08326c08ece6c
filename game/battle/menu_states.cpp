/*
 * Holds the menu screens' shared references and the way back from a menu state to the fight.
 * ReturningState::Enter logs and starts a routine that waits one frame, then ReturnToFight picks
 * the next state from the hero's health. ChestState, DevilDealState and VelkaHaloState inherit
 * this whole path and add nothing to it.
 */
#include "game/battle/menu_states.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/render/animator.h"
#include "engine/ui/selectable.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/combat_state.h"
#include "game/battle/run_end_states.h"
#include "game/combat/effects/screen_flash.h"
#include "game/player/health.h"
#include "game/ui/menu/panel.h"
#include "game/ui/menu/powerup_menu.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(BattleMenus)
ENGINE_REGISTER_COMPONENT(ChestState)
ENGINE_REGISTER_COMPONENT(DevilDealState)
ENGINE_REGISTER_COMPONENT(VelkaHaloState)

void BattleMenus::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("levelupAnimator", levelupAnimator);
  a.Field("screenFlash", screenFlash);
  a.Field("powerupMenuSFX", powerupMenuSFX);
  a.Field("powerupMenuPanel", powerupMenuPanel);
  a.Field("powerupMenu", powerupMenu);
  a.Field("powerupRerollButton", powerupRerollButton);
  a.Field("synergiesUIPanel", synergiesUIPanel);
  a.Field("synergiesUIBackButton", synergiesUIBackButton);
}

void BattleMenus::Awake() {
  // The first instance stays registered; a later duplicate does not replace it, and its
  // destruction leaves Instance alone.
  if (!Instance) Instance = this;
}

void BattleMenus::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ReturningState::Enter() {
  engine::Log::Infof("{} entered; it has no screen yet and returns at once", GetType().name);
  StartStateRoutine(ReturnNextFrame());
}

void ReturningState::Exit() { StopStateRoutine(); }

engine::Routine ReturningState::ReturnNextFrame() {
  // Puts the next change of state a frame after Enter, not inside it.
  co_await engine::NextFrame{};
  ReturnToFight();
}

}  // namespace corvel::Core

namespace corvel::Core {

// Call this only from the state's own routine, since it leaves through ChangeStateFromRoutine. A
// missing Health counts as alive and leads to combat.
void MenuState::ReturnToFight() {
  Health* health = playerHealth();
  if (health && health->isDead()) {
    ChangeStateFromRoutine<PlayerDeadState>();
  } else {
    ChangeStateFromRoutine<CombatState>();
  }
}

}  // namespace corvel::Core
