#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel {

// Turns the object every frame by spin.z degrees a second of scaled time (a 2D object turns only
// about the view axis, so spin.x and spin.y change nothing).
class Spinning : public engine::Component {
  ENGINE_COMPONENT(Spinning, engine::Component)
 public:
  engine::Vec3 spin;

  void Fields(engine::Archive& a) override;
  void Update() override;
};

}  // namespace corvel
