/*
 * Gives the hero a spell of invincibility on reaching 1 hit point. OnHealthChange starts it and
 * launches Stand, which waits, undoes the effects and destroys the rune's object. The
 * invincibility is a Flip that must be matched by one UnFlip; _holding records that it is still
 * owed, so that either Stand or OnDestroy pays it, not both.
 */
#include "game/progression/runes/last_stand_rune.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/audio/sound_effect_so.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_flasher.h"

namespace corvel::RuneSystem {

void LastStandRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("invulnDurationPerLevel", invulnDurationPerLevel);
  a.Field("knockback", knockback);
  a.Field("soundFX", soundFX);
}

void LastStandRune::Init() {
  Player::PlayerController* hero = player.Get();
  if (!hero) return;
  // Both references are looked up once here; each later use checks again, so a missing flasher
  // costs only the flashing.
  _flasher = hero->gameObject()->GetComponentInChildren<Player::PlayerFlasher>(true);
  _health = hero->playerHealth.Get();
  if (Player::Health* health = _health.Get()) {
    health->onHealthChange.AddListener(
        IntEvent::Listener::Of<&LastStandRune::OnHealthChange>(this));
  }
}

void LastStandRune::OnDestroy() {
  Player::Health* health = _health.Get();
  if (!health) return;
  health->onHealthChange.RemoveListener(
      IntEvent::Listener::Of<&LastStandRune::OnHealthChange>(this));
  // Gone mid-stand (the rune switched off): the hold is ours to give back.
  if (_holding) health->isInvincible.UnFlip();
}

void LastStandRune::OnHealthChange(int hp) {
  // Exactly 1 is required, so a hit that goes from 3 straight to 0 starts nothing. Further reports
  // of 1 during the stand are ignored through active.
  if (hp != 1 || active) return;
  active = true;
  if (Player::Health* health = _health.Get()) {
    health->isInvincible.Flip();
    _holding = true;
  }
  if (Player::PlayerFlasher* flasher = _flasher.Get()) flasher->Flash();
  if (engine::GameObject* push = knockback.Get()) push->SetActive(true);
  if (SoundEffectSO* sound = soundFX.Get()) sound->Play();
  StartRoutine(Stand());
}

engine::Routine LastStandRune::Stand() {
  // One second per level and level 3 make a stand of 3 seconds; the level is read here, as the
  // stand starts.
  co_await engine::WaitForSeconds(invulnDurationPerLevel * static_cast<float>(level));
  active = false;
  if (Player::Health* health = _health.Get(); health && _holding) health->isInvincible.UnFlip();
  // Cleared before Destroy, or OnDestroy would undo the same Flip a second time.
  _holding = false;
  if (Player::PlayerFlasher* flasher = _flasher.Get()) flasher->StopFlash();
  gameObject()->Destroy();
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::LastStandRune)
