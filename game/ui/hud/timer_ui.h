#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class Text;
}  // namespace engine

namespace corvel::Core {
class GameTimer;
}

namespace corvel::UI {

// The countdown: one text per slot of the run timer's clock digits.
class TimerUI : public engine::Component {
  ENGINE_COMPONENT(TimerUI, engine::Component)
 public:
  std::vector<engine::Ref<engine::Text>> TimerTMPs;
  engine::Ref<Core::GameTimer> gameTimer;  // the shared timer, taken before the first frame

  void Fields(engine::Archive& a) override;
  void Start() override;
  void Update() override;
};

}  // namespace corvel::UI
