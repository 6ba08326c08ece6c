/*
 * Passes values from bound events to a slider, with `_value` carrying the last request from one
 * setter to the other.
 */
#include "game/ui/hud/ui_bar.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/ui/slider.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(UIBar)
ENGINE_REGISTER_METHOD(UIBar, SetValue)
ENGINE_REGISTER_METHOD(UIBar, SetMax)
ENGINE_REGISTER_METHOD(UIBar, SetValueInt)
ENGINE_REGISTER_METHOD(UIBar, SetMaxInt)

void UIBar::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("slider", slider);
}

void UIBar::SetValue(float v) {
  _value = v;
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(v);
}

void UIBar::SetMax(float m) {
  if (engine::Slider* s = slider.Get()) {
    s->SetMaxValue(m);
    // If 80 arrived while the maximum was 50, a new maximum of 100 brings the bar to 80.
    s->SetValueWithoutNotify(_value);
  }
}

}  // namespace corvel::UI
