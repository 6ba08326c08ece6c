/*
 * Runs the reload as a routine alongside an optional second one that watches for a held finger.
 * Whichever finishes first changes the state, and Exit stops the other, hides the bar and removes
 * the listeners. The magazine is refilled only at the end of Reload, so breaking off early leaves
 * the bullets as they were.
 */
#include "game/player/reload_state.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/audio/sound_effect_so.h"
#include "game/player/ammo.h"
#include "game/player/disabled_state.h"
#include "game/player/gun.h"
#include "game/player/idle_state.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"
#include "game/player/shooting_state.h"

namespace corvel::Player {

void ReloadState::Enter() {
  PlayerController* o = owner();
  if (!o) return;
  if (Joystick* j = shootJoystick()) {
    j->started.AddListener(Event<>::Listener::Of<&ReloadState::OnTouchStarted>(this));
  }
  ListenToDisableAction();
  o->moveSpeedMultiplier = 1;
  o->faceMouse = false;
  reloadRoutine = StartRoutine(Reload());
  if (readsFire()) readFireRoutine = StartRoutine(ReadFire());
  if (Gun* g = gun()) g->SetAnimationTrigger(Gun::ReloadTrigger);
  if (SoundEffectSO* sound = o->reloadStartSFX.Get()) sound->Play();
}

void ReloadState::Exit() {
  if (Joystick* j = shootJoystick()) {
    j->started.RemoveListener(Event<>::Listener::Of<&ReloadState::OnTouchStarted>(this));
  }
  StopListeningToDisableAction();
  if (Gun* g = gun()) g->SetAnimationTrigger(Gun::StillTrigger);
  ShowBar(false);
  StopRoutines();
}

void ReloadState::StopRoutines() {
  if (reloadRoutine) StopRoutine(reloadRoutine);
  if (readFireRoutine) StopRoutine(readFireRoutine);
  reloadRoutine = {};
  readFireRoutine = {};
}

void ReloadState::ShowBar(bool shown) {
  // Hides the bar's parent when it has one, so whatever surrounds the slider goes with it.
  engine::Slider* bar = reloadBar();
  if (!bar) return;
  engine::Transform* parent = bar->transform().parent();
  (parent ? parent->gameObject() : bar->gameObject())->SetActive(shown);
}

engine::Routine ReloadState::Reload() {
  ShowBar(true);
  float timer = 0;
  const Gun* g = gun();
  const float duration = g ? g->reloadDuration() : 0;
  // At least one frame passes, so the change below never falls inside the entering transition.
  do {
    // With no gun or a duration of 0 the bar is left alone, which also avoids dividing by zero.
    if (engine::Slider* bar = reloadBar(); bar && duration > 0) bar->SetValue(timer / duration);
    co_await engine::NextFrame{};
    timer += engine::Time::deltaTime();
  } while (timer < duration);
  // Cleared first, so leaving the state does not stop this very routine.
  reloadRoutine = {};
  // Refilled before the state changes, so the next state already finds the full magazine.
  if (Ammo* a = ammo()) a->Reload();
  if (SoundEffectSO* sound = owner()->reloadEndSFX.Get()) sound->Play();
  if (fingerOnShootJoystick()) {
    owner()->ChangeState<ShootingState>();
  } else {
    owner()->ChangeState<IdleState>();
  }
}

engine::Routine ReloadState::ReadFire() {
  for (;;) {
    co_await engine::NextFrame{};
    if (fingerOnShootJoystick() && !magazineEmpty()) {
      // Cleared for the same reason as in Reload: the state change runs Exit, which would
      // otherwise stop this routine while it is executing. The co_return is then essential, as no
      // handle is left to stop the loop.
      readFireRoutine = {};
      owner()->ChangeState<ShootingState>();
      co_return;
    }
  }
}

void ReloadState::OnTouchStarted() {
  // With an empty magazine a touch changes nothing and the reload runs on; Reload itself checks
  // for the finger when it ends.
  if (magazineEmpty()) return;
  owner()->ChangeState<ShootingState>();
}

void ReloadState::OnDisableActionChanged(BoolToggle&, bool value) {
  // Only switching actions off matters here; leaving through Exit cancels the reload.
  if (value) owner()->ChangeState<DisabledState>();
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::ReloadState)
