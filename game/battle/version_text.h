#pragma once

#include "engine/object/component.h"

namespace corvel::Core {

// Writes the build's version text ("0.1.<build>") into the Text on its object.
class VersionText : public engine::Component {
  ENGINE_COMPONENT(VersionText, engine::Component)
 public:
  void Awake() override;
};

}  // namespace corvel::Core
