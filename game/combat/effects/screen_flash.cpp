/*
 * Flash starts a routine that switches the panel on and off numTimes times, unless one is already
 * running or the component is inactive.
 */
#include "game/combat/effects/screen_flash.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace corvel {

void ScreenFlash::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("flashPanel", flashPanel);
}

bool ScreenFlash::flashing() const {
  // The handle alone is not enough: a routine stopped midway never reaches the line that clears
  // it.
  return _flashRoutine && gameObject()->world().routines().IsRunning(_flashRoutine);
}

void ScreenFlash::Flash(int numTimes) {
  if (flashing() || !isActiveAndEnabled()) return;
  _flashRoutine = StartRoutine(FlashRoutine(numTimes));
}

engine::Routine ScreenFlash::FlashRoutine(int numTimes) {
  // Three blinks take 3 * (0.05 + 0.05) = 0.3 s; zero or fewer never show the panel.
  for (int i = 0; i < numTimes; ++i) {
    if (engine::GameObject* panel = flashPanel.Get()) panel->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kBlinkSeconds);
    if (engine::GameObject* panel = flashPanel.Get()) panel->SetActive(false);
    co_await engine::WaitForSecondsRealtime(kBlinkSeconds);
  }
  _flashRoutine = {};
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ScreenFlash)
ENGINE_REGISTER_METHOD(corvel::ScreenFlash, Flash)
