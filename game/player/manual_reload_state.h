#pragma once

#include "game/player/reload_state.h"

namespace corvel::Player {

// A reload asked for with the reload key (editor mode): as ReloadState, but only a new touch
// with bullets left breaks it off.
class ManualReloadState : public ReloadState {
  ENGINE_COMPONENT(ManualReloadState, ReloadState)

 protected:
  bool readsFire() const override { return false; }
};

}  // namespace corvel::Player
