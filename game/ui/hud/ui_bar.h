#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class Slider;
}  // namespace engine

namespace corvel::UI {

// A bar of the HUD (experience, ammunition, reload): a slider whose value and maximum are set
// by the events it is bound to in the scene.
class UIBar : public engine::Component {
  ENGINE_COMPONENT(UIBar, engine::Component)
 public:
  engine::Ref<engine::Slider> slider;

  void Fields(engine::Archive& a) override;

  void SetValue(float v);
  void SetMax(float m);
  // The same for events that carry whole numbers.
  void SetValueInt(int v) { SetValue(static_cast<float>(v)); }
  void SetMaxInt(int m) { SetMax(static_cast<float>(m)); }

 private:
  // The last value asked for, applied again after a new maximum: a value that arrived before
  // its maximum is not left clamped to the old one.
  float _value = 0;
};

}  // namespace corvel::UI
