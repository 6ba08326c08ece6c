#include "game/battle/combat_state.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/menu_states.h"
#include "game/battle/pause_state.h"
#include "game/battle/run_end_states.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/player/shooting_cursor.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(CombatState)

engine::InputAction* CombatState::PauseAction() const {
  engine::InputSystem* input = engine::InputSystem::Instance();
  if (!input || !input->editorMode()) return nullptr;
  engine::PlayerInput* actions = playerInput();
  return actions ? actions->FindAction("PlayerMap", "Pause") : nullptr;
}

void CombatState::AddListeners() {
  if (PlayerXP* xp = playerXP())
    xp->OnLevelChanged.AddListener(Delegate<void(int)>::Of<&CombatState::OnLevelUP>(this));
  if (Health* health = playerHealth()) health->onDeath.AddListener(this, [this] { OnDeath(); });
  if (engine::Button* pause = PauseBtn()) pause->onClick.AddListener(this, [this] { BtnPause(); });

  AddObserver(Handler::Of<&CombatState::OnChestPickup>(this), ChestPickupEvent);
  AddObserver(Handler::Of<&CombatState::OnDevilDealPickup>(this), DevilDealPickupEvent);
  AddObserver(Handler::Of<&CombatState::OnHaloPickup>(this), HaloPickupEvent);
  AddObserver(Handler::Of<&CombatState::OnTimeLimit>(this), TimeLimitNotification);

  _pauseAction = PauseAction();
  if (_pauseAction) {
    _pauseAction->started().Connect(this,
                                    [this](const engine::InputCallbackContext&) { BtnPause(); });
  }
}

// Runs on Exit and again when the state is destroyed (the scene may go while combat is current),
// so no handler outlives it on the process-wide bus.
void CombatState::RemoveListeners() {
  if (PlayerXP* xp = playerXP())
    xp->OnLevelChanged.RemoveListener(Delegate<void(int)>::Of<&CombatState::OnLevelUP>(this));
  if (Health* health = playerHealth()) health->onDeath.RemoveListener(this);
  if (engine::Button* pause = PauseBtn()) pause->onClick.RemoveListener(this);

  RemoveObserver(Handler::Of<&CombatState::OnChestPickup>(this), ChestPickupEvent);
  RemoveObserver(Handler::Of<&CombatState::OnDevilDealPickup>(this), DevilDealPickupEvent);
  RemoveObserver(Handler::Of<&CombatState::OnHaloPickup>(this), HaloPickupEvent);
  RemoveObserver(Handler::Of<&CombatState::OnTimeLimit>(this), TimeLimitNotification);

  if (_pauseAction) _pauseAction->started().Disconnect(this);
  _pauseAction = nullptr;
}

void CombatState::Enter() {
  AddListeners();
  Show(mouseAmmoUI(), true);
  if (ShootingCursor* cursor = shootingCursor()) cursor->EnableGamepadCusor();
  if (engine::EventSystem* events = engine::EventSystem::current()) {
    events->SetSelectedGameObject(nullptr);
  }
  StayLvTime = 0;
  Show(JoystickPanel(), true);
}

void CombatState::Exit() {
  RemoveListeners();
  Show(mouseAmmoUI(), false);
  if (ShootingCursor* cursor = shootingCursor()) cursor->DisableGamepadCursor();
  Show(JoystickPanel(), false);
}

void CombatState::Update() {
  GameController* controller = owner.Get();
  if (controller && controller->CurrentState() == this) StayLvTime += engine::Time::deltaTime();
}

void CombatState::OnLevelUP(int) {
  PlaySound(levelUpSFX());
  ChangeState<PowerupMenuState>();
}

void CombatState::OnDeath() { ChangeState<PlayerDeadState>(); }

void CombatState::BtnPause() { ChangeState<PauseState>(); }

void CombatState::OnChestPickup() { ChangeState<ChestState>(); }

void CombatState::OnDevilDealPickup() { ChangeState<DevilDealState>(); }

void CombatState::OnHaloPickup() { ChangeState<VelkaHaloState>(); }

void CombatState::OnTimeLimit() { ChangeState<PlayerSurvivedState>(); }

}  // namespace corvel::Core
