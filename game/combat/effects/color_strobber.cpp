/*
 * Enabling starts a routine that writes the next colour to the graphic and waits; disabling stops
 * it. The graphic then keeps the last colour written, as nothing restores its own.
 */
#include "game/combat/effects/color_strobber.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/ui/graphic.h"

namespace corvel {

void ColorStrobber::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("targetGraphic", targetGraphic);
  a.Field("strobeColors", strobeColors);
  a.Field("timeBetweenColors", timeBetweenColors);
}

void ColorStrobber::OnEnable() { _routine = StartRoutine(Strobe()); }

void ColorStrobber::OnDisable() {
  StopRoutine(_routine);
  _routine = {};
}

engine::Routine ColorStrobber::Strobe() {
  // An empty list ends here, which also keeps the modulo below from dividing by zero.
  if (strobeColors.empty()) co_return;
  size_t index = 0;
  for (;;) {
    if (engine::Graphic* graphic = targetGraphic.Get()) graphic->color = strobeColors[index];
    // Three colours give 0, 1, 2, 0.
    index = (index + 1) % strobeColors.size();
    co_await engine::WaitForSecondsRealtime(timeBetweenColors);
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ColorStrobber)
