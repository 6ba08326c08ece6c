#pragma once

#include "engine/object/component.h"

namespace corvel {

// Saves the progress when the application quits or goes to the background (where a phone may end
// it unasked), so what was bought since the last save (a purchase in the loadout screen, say) is
// not lost. Does nothing when no record is loaded.
class SaveOnExit : public engine::Component {
  ENGINE_COMPONENT(SaveOnExit, engine::Component)
 public:
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace corvel
