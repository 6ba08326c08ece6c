#pragma once

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel::UI {

// Feeds the NumberLabel on its object with the run's kills, as the score counts them.
class KillsUI : public engine::Component {
  ENGINE_COMPONENT(KillsUI, engine::Component)
 public:
  void Fields(engine::Archive& a) override { Super::Fields(a); }
  void Update() override;

 private:
  int _shown = -1;
};

// Feeds the NumberLabel on its object with the battle's Darkness level, and hides its object at
// level 0, where there is nothing to tell.
class DarknessUI : public engine::Component {
  ENGINE_COMPONENT(DarknessUI, engine::Component)
 public:
  void Fields(engine::Archive& a) override { Super::Fields(a); }
  void Start() override;
};

}  // namespace corvel::UI
