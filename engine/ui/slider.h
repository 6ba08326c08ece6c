#pragma once

#include "engine/data/scene_event.h"
#include "engine/ui/track_control.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along its track, or by
// the navigation keys along its direction (other directions navigate as usual). The fill
// stretches from the start to the value; the handle sits at the value.
class Slider : public TrackControl {
  ENGINE_COMPONENT(Slider, TrackControl)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  SceneEvent<float> onValueChanged;

  void Fields(Archive& a) override;
  void Start() override;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnMove(AxisEventData& e) override;

 private:
  RectTransform* MovingPart() const override;
  bool horizontal() const override;
  void DragTo(float along) override;
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();
  bool reversed() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop",
                  "TopToBottom");
