/*
 * Blinks a panel from a single routine, whose stored handle lets Flash turn down requests until
 * the last dark gap is over.
 */
#include "game/combat/effects/screen_flash.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/graphic.h"

namespace corvel {

void ScreenFlash::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("flashPanel", flashPanel);
}

bool ScreenFlash::flashing() const {
  // A routine stopped midway never clears the handle, so a set handle alone does not prove that a
  // flash is running.
  return _flashRoutine && gameObject()->world().routines().IsRunning(_flashRoutine);
}

void ScreenFlash::Flash(int numTimes) {
  if (flashing() || !isActiveAndEnabled()) return;
  _flashRoutine = StartRoutine(FlashRoutine(numTimes));
}

void ScreenFlash::ShowPanel(bool shown) {
  engine::GameObject* panel = flashPanel.Get();
  if (!panel) return;
  // The tint is free on a panel that is no button, and leaves its authored colour alone.
  if (auto* graphic = panel->GetComponent<engine::Graphic>(); graphic && shown) {
    // Read on each blink, so a changed setting shows from the next one.
    graphic->tint.a = FullStrength ? 1 : kReducedAlpha;
  }
  panel->SetActive(shown);
}

engine::Routine ScreenFlash::FlashRoutine(int numTimes) {
  // Three blinks take 3 * (0.05 + 0.05) = 0.3 s; zero or a negative count shows nothing.
  for (int i = 0; i < numTimes; ++i) {
    ShowPanel(true);
    co_await engine::WaitForSecondsRealtime(kBlinkSeconds);
    ShowPanel(false);
    co_await engine::WaitForSecondsRealtime(kBlinkSeconds);
  }
  _flashRoutine = {};
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ScreenFlash)
ENGINE_REGISTER_METHOD(corvel::ScreenFlash, Flash)
