#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Text;
}

namespace corvel {

// The points total as a number, kept up to date with every change.
class PointsUI : public engine::Component {
  ENGINE_COMPONENT(PointsUI, engine::Component)
 public:
  engine::Ref<engine::Text> ptsTMP;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPointsChanged(int pts);

  bool _subscribed = false;
};

}  // namespace corvel
