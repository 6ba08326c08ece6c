#pragma once

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel {

// Returns the object to its pool as soon as its renderer has left every camera's view (bullets
// and effects that fly off screen). A second return later, by its lifetime, does nothing.
class DisableOnInvisible : public engine::Component {
  ENGINE_COMPONENT(DisableOnInvisible, engine::Component)
 public:
  void OnBecameInvisible() override;
};

}  // namespace corvel
