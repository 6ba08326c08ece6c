/*
 * Runs the combat state, turning what happens in the fight into changes to other states. Its
 * listeners have two lifetimes: those for level-ups and pickups stay on from the first Enter until
 * OnDestroy, while death, pause and time limit are heard from Enter to Exit. A gain first raises
 * its counter and then calls OpenPending, which opens it at once if combat is current. Otherwise
 * the counter keeps it until an Update after combat is entered again.
 */
#include "game/battle/combat_state.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/menu_states.h"
#include "game/battle/pause_state.h"
#include "game/battle/powerup_menu_state.h"
#include "game/battle/run_end_states.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/player/shooting_cursor.h"
#include "game/upgrades/pickups/chest_pickup.h"
#include "game/upgrades/pickups/touch_pickups.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(CombatState)

void CombatState::ListenToGains(bool listen) {
  // Enter gets here on each visit through AddListeners, so without this check the handlers would
  // be added again every time and one level-up would count several times.
  if (listen == _listeningToGains) return;
  _listeningToGains = listen;
  auto levelUp = Delegate<void(int)>::Of<&CombatState::OnLevelUP>(this);
  if (listen) {
    if (PlayerXP* xp = playerXP()) xp->OnLevelChanged.AddListener(levelUp);
    AddObserver(Handler::Of<&CombatState::OnChestPickup>(this),
                Pickups::ChestPickup::ChestPickupEvent);
    AddObserver(Handler::Of<&CombatState::OnDevilDealPickup>(this),
                Pickups::DevilDealPickup::DevilDealPickupEvent);
    AddObserver(Handler::Of<&CombatState::OnHaloPickup>(this),
                Pickups::HaloPickup::HaloPickupEvent);
  } else {
    if (PlayerXP* xp = playerXP()) xp->OnLevelChanged.RemoveListener(levelUp);
    RemoveObserver(Handler::Of<&CombatState::OnChestPickup>(this),
                   Pickups::ChestPickup::ChestPickupEvent);
    RemoveObserver(Handler::Of<&CombatState::OnDevilDealPickup>(this),
                   Pickups::DevilDealPickup::DevilDealPickupEvent);
    RemoveObserver(Handler::Of<&CombatState::OnHaloPickup>(this),
                   Pickups::HaloPickup::HaloPickupEvent);
  }
}

void CombatState::AddListeners() {
  // RemoveListeners has no counterpart to this call, which is how gains still get counted while
  // another state is current.
  ListenToGains(true);
  if (Health* health = playerHealth()) health->onDeath.AddListener(this, [this] { OnDeath(); });
  if (engine::Button* pause = PauseBtn()) pause->onClick.AddListener(this, [this] { BtnPause(); });

  AddObserver(Handler::Of<&CombatState::OnTimeLimit>(this), TimeLimitNotification);

  ListenToPauseKey([this] { BtnPause(); });
}

// Runs on Exit and again when the state is destroyed (the scene may go while combat is current),
// so no handler outlives it on the process-wide bus.
void CombatState::RemoveListeners() {
  // Lambdas cannot be compared with each other, so these handlers are removed by the owner they
  // were added with.
  if (Health* health = playerHealth()) health->onDeath.RemoveListener(this);
  if (engine::Button* pause = PauseBtn()) pause->onClick.RemoveListener(this);

  RemoveObserver(Handler::Of<&CombatState::OnTimeLimit>(this), TimeLimitNotification);

  StopListeningToPauseKey();
}

void CombatState::Enter() {
  AddListeners();
  Show(mouseAmmoUI(), true);
  if (ShootingCursor* cursor = shootingCursor()) cursor->EnableGamepadCusor();
  if (engine::EventSystem* events = engine::EventSystem::current()) {
    // With nothing selected, a submit pressed during combat has no leftover menu button to act on.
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

void CombatState::OnDestroy() {
  Super::OnDestroy();
  // This is the one place where the gain handlers come off. Left on the process-wide bus, they
  // would call into a destroyed state.
  ListenToGains(false);
}

bool CombatState::current() const {
  GameController* controller = owner.Get();
  // A change under way counts as not current, so a gain that arrives in the middle of it waits and
  // does not start a second change inside the first.
  return controller && controller->CurrentState() == this && !controller->inTransition();
}

void CombatState::Update() {
  if (!current()) return;
  // What waited while another state was current opens now, one per visit.
  if (OpenPending()) return;
  StayLvTime += engine::Time::deltaTime();
}

bool CombatState::OpenPending() {
  if (!current()) return false;
  // Level-ups go first, then chests, devil deals and halos. With two level-ups and one chest
  // waiting, three visits to combat open them in that order. Each counter drops before the change
  // starts, so code run by the change already sees what is left.
  if (pendingLevelUps > 0) {
    --pendingLevelUps;
    PlaySound(levelUpSFX());
    ChangeState<PowerupMenuState>();
  } else if (pendingChests > 0) {
    --pendingChests;
    ChangeState<ChestState>();
  } else if (pendingDevilDeals > 0) {
    --pendingDevilDeals;
    ChangeState<DevilDealState>();
  } else if (pendingHalos > 0) {
    --pendingHalos;
    ChangeState<VelkaHaloState>();
  } else {
    return false;
  }
  return true;
}

void CombatState::OnLevelUP(int) {
  // Levels are counted, and the level number is ignored. When one gain brings two levels, the
  // first call opens the menu and the second finds combat no longer current, leaving
  // pendingLevelUps at 1.
  ++pendingLevelUps;
  OpenPending();
}

// Death has no counter, unlike the gains: it changes state directly and is heard only between
// Enter and Exit.
void CombatState::OnDeath() { ChangeState<PlayerDeadState>(); }

void CombatState::BtnPause() { ChangeState<PauseState>(); }

void CombatState::OnChestPickup() {
  ++pendingChests;
  OpenPending();
}

void CombatState::OnDevilDealPickup() {
  ++pendingDevilDeals;
  OpenPending();
}

void CombatState::OnHaloPickup() {
  ++pendingHalos;
  OpenPending();
}

void CombatState::OnTimeLimit() { ChangeState<PlayerSurvivedState>(); }

}  // namespace corvel::Core
