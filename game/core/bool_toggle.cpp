/*
 * Updates the flip count before raising the event, so listeners receive the resulting value.
 */
#include "game/core/bool_toggle.h"

namespace corvel {

void BoolToggle::Flip() {
  ++_flip;
  ToggleEvent.Invoke(*this, value());
}

void BoolToggle::UnFlip() {
  if (_flip > 0) --_flip;
  ToggleEvent.Invoke(*this, value());
}

}  // namespace corvel
