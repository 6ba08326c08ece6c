#pragma once

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel {

// Returns the object to its pool `lifetime` seconds (scaled) after it was switched on; an object
// of no pool is switched off.
class TimeToLive : public engine::Component {
  ENGINE_COMPONENT(TimeToLive, engine::Component)
 public:
  static constexpr const char* kDeactivate = "Deactivate";

  float lifetime = 1;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts the full lifetime again from now.
  void Refresh();
  void Deactivate();
};

}  // namespace corvel
