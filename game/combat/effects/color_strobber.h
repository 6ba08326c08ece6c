#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class Archive;
class Graphic;
}  // namespace engine

namespace corvel {

// Cycles a UI graphic through a list of colours in real time, for as long as it is enabled.
class ColorStrobber : public engine::Component {
  ENGINE_COMPONENT(ColorStrobber, engine::Component)
 public:
  engine::Ref<engine::Graphic> targetGraphic;
  std::vector<engine::Color> strobeColors;
  float timeBetweenColors = 0.1f;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Strobe();

  engine::RoutineHandle _routine;
};

}  // namespace corvel
