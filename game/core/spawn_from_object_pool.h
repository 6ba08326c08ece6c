#pragma once

#include <string_view>

#include "engine/object/component.h"

namespace corvel {

// Places an object from the shared pooler at this component's position (death spawns, bursts).
class SpawnFromObjectPool : public engine::Component {
  ENGINE_COMPONENT(SpawnFromObjectPool, engine::Component)
 public:
  // Nothing happens when the pool refuses.
  void Spawn(std::string_view objectPoolTag);
};

}  // namespace corvel
