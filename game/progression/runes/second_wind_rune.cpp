/*
 * Rescues the hero at 1 hit point through one timed sequence. OnHealthChange starts Wind once;
 * Wind makes the hero invincible, pauses the game, plays the effects, heals, resumes and finally
 * destroys the rune's object. As the game is paused for much of this, the waits before the heal
 * run on real time and the one after it on game time. _holding marks an invincibility not yet
 * given back.
 */
#include "game/progression/runes/second_wind_rune.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/pause_controller.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"

namespace corvel::RuneSystem {

void SecondWindRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("amountHealed", amountHealed);
  a.Field("knockback", knockback);
  a.Field("particleFX", particleFX);
  a.Field("soundFX", soundFX);
}

void SecondWindRune::Init() {
  Player::PlayerController* hero = player.Get();
  _health = hero ? hero->playerHealth.Get() : nullptr;
  if (Player::Health* health = _health.Get()) {
    health->onHealthChange.AddListener(
        IntEvent::Listener::Of<&SecondWindRune::OnHealthChange>(this));
  }
}

void SecondWindRune::OnDestroy() {
  Player::Health* health = _health.Get();
  if (!health) return;
  health->onHealthChange.RemoveListener(
      IntEvent::Listener::Of<&SecondWindRune::OnHealthChange>(this));
  // The rune can go before Wind has finished; the invincibility it still holds is returned here.
  if (_holding) health->isInvincible.UnFlip();
}

void SecondWindRune::OnHealthChange(int hp) {
  // Once: the heal itself and later reports of 1 while it runs start nothing more.
  if (hp != 1 || _used) return;
  // Set before the routine starts and never cleared, so health changes made by the sequence cannot
  // start another.
  _used = true;
  StartRoutine(Wind());
}

engine::Routine SecondWindRune::Wind() {
  if (Player::Health* health = _health.Get()) {
    health->isInvincible.Flip();
    _holding = true;
  }
  engine::ParticleSystem* particles = particleFX.Get();
  // No particle system means no time added: the pause is then 0.3 seconds, while 1.2 seconds of
  // particles make it 1.5.
  const float particleTime = particles ? particles->duration : 0;
  // A timed pause, not a menu's: ending it leaves a menu opened meanwhile paused.
  Core::PauseController* pauser = Core::PauseController::SharedInstance;
  if (pauser) pauser->Pause(kBreath + particleTime);
  // A wait on game time would make no progress while the game is paused.
  co_await engine::WaitForSecondsRealtime(kBreath);
  if (engine::GameObject* push = knockback.Get()) push->SetActive(true);
  if (SoundEffectSO* sound = soundFX.Get()) sound->Play();
  if (particles) {
    particles->Play();
    // Scaled particles never finish while the game stands still: wait at most their duration.
    for (float waited = 0; particles->IsAlive() && waited < particleTime;) {
      co_await engine::NextFrame{};
      waited += engine::Time::unscaledDeltaTime();
    }
  }
  // With the default of 2 the hero goes from 1 to 3 hit points, if nothing else changed them and
  // the maximum allows it. The health is looked up again because it may have gone during the
  // waits.
  if (Player::Health* health = _health.Get()) health->HPChange(amountHealed);
  // Ends the timed pause now, since the particles may have finished before their full duration.
  // The wait that follows needs game time to run.
  if (pauser) pauser->Pause(0);
  co_await engine::WaitForSeconds(kAfterHeal);
  if (Player::Health* health = _health.Get(); health && _holding) health->isInvincible.UnFlip();
  // Cleared before Destroy so that OnDestroy does not call UnFlip again.
  _holding = false;
  gameObject()->Destroy();
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::SecondWindRune)
