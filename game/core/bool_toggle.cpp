#include "game/core/bool_toggle.h"

namespace corvel {

void BoolToggle::Flip() {
  ++flips_;
  ToggleEvent.Raise(this, value());
}

void BoolToggle::UnFlip() {
  if (flips_ > 0) --flips_;
  ToggleEvent.Raise(this, value());
}

}  // namespace corvel
