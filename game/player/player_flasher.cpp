/*
 * Runs one endless flashing loop shared by all causes, started by the first Flash and stopped when
 * the counted switch falls back to false.
 */
#include "game/player/player_flasher.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace corvel::Player {

void PlayerFlasher::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("flasher", flasher);
}

bool PlayerFlasher::flashing() const {
  // The handle alone is not enough, since it stays set if the routine ended without StopFlash.
  return _flashRoutine && gameObject()->world().routines().IsRunning(_flashRoutine);
}

void PlayerFlasher::Flash() {
  isFlashing.Flip();
  // A second Flash only raises the count; Flash, Flash, StopFlash leaves the one loop running.
  if (isFlashing.value() && !flashing()) _flashRoutine = StartRoutine(FlashLoop());
}

void PlayerFlasher::StopFlash() {
  isFlashing.UnFlip();
  if (!isFlashing.value() && _flashRoutine) {
    StopRoutine(_flashRoutine);
    _flashRoutine = {};
  }
}

engine::Routine PlayerFlasher::FlashLoop() {
  for (;;) {
    flasher.Invoke();
    co_await engine::WaitForSeconds(kFlashInterval);
  }
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::PlayerFlasher)
ENGINE_REGISTER_METHOD(corvel::Player::PlayerFlasher, Flash)
ENGINE_REGISTER_METHOD(corvel::Player::PlayerFlasher, StopFlash)
