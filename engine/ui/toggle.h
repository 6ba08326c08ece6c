#pragma once

#include <vector>

#include "engine/data/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control; a click or a submit flips it. onValueChanged is raised on every change of
// isOn, and also when activating an already-on toggle of a group that may not be switched off
// (the toggle stays on and says so again).
class Toggle : public Selectable {
  ENGINE_COMPONENT(Toggle, Selectable)
 public:
  // Shown while on (a check mark); may be none.
  Ref<Graphic> graphic;
  SceneEvent<bool> onValueChanged;

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  bool isOn() const { return isOn_; }
  // True while a submit (Enter, Space, the pad's A) is activating it, so a listener can tell a
  // confirmation by keys or pad from a click.
  bool submitting() const { return submitting_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  uint32_t handledEvents() const override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  bool submitting_ = false;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one once any is.
class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup, Component)
 public:
  bool allowSwitchOff = false;

  void Fields(Archive& a) override;
  void Start() override;

  bool AnyTogglesOn() const;
  // Toggles that are on, in the order they joined.
  void ActiveToggles(std::vector<Toggle*>& out) const;
  // The first toggle the group reports on, or null.
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // With switch-off forbidden and none on, turns the first on.
  void EnsureValidState();
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  // Used by Toggle.
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool notify);

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
