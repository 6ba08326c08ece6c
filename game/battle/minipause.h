#pragma once

#include "engine/object/component.h"

namespace corvel::Core {

// A freeze-frame that content can trigger: authored events call Pause with the duration.
class Minipause : public engine::Component {
  ENGINE_COMPONENT(Minipause, engine::Component)
 public:
  // Forwards to the scene's PauseController (real seconds).
  void Pause(float duration);
};

}  // namespace corvel::Core
