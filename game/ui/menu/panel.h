#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class CanvasGroup;
class Selectable;
}  // namespace engine

namespace corvel::UI {

class UITweener;

// A screen region shown and hidden by the tweeners below it, with its input switched on and off
// through its canvas group; its object stays active. Every panel starts hidden one frame after
// it starts, without animating.
class Panel : public engine::Component {
  ENGINE_COMPONENT(Panel, engine::Component)
 public:
  engine::Ref<engine::Selectable> gamepadDefaultSelectable;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;

  void Show();
  void Hide();
  void SelectDefault();
  bool interactable() const;
  void SetInteractable(bool value);
  // Shown and not hidden since.
  bool shown() const { return _shown; }

 private:
  engine::Routine SetOffNextFrame();
  template <class Fn>
  void ForEachTweener(Fn&& fn);

  std::vector<UITweener*> _tweeners;
  bool _shown = false;
};

// Shows its panel `startTime` real seconds after it starts, and hides it `duration` later.
class AutoShowPanel : public engine::Component {
  ENGINE_COMPONENT(AutoShowPanel, engine::Component)
 public:
  float startTime = 0;
  float duration = 0;
  engine::Ref<Panel> panel;

  void Fields(engine::Archive& a) override;
  void Start() override;

 private:
  engine::Routine ShowThenHide();
};

}  // namespace corvel::UI
