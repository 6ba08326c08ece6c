/*
 * Switches toggles on and off and lets a group keep one choice among its members. Toggles join
 * their group when enabled and leave when disabled, so the group's queries see just the registered
 * ones. Toggle::Set stores the new value, has the group switch the others off, then updates the
 * graphic and calls the listeners.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"

namespace engine {

void Toggle::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("isOn", isOn_);
  a.Field("group", group_);
  a.Field("graphic", graphic);
  a.Field("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::Start() {
  // Two toggles authored on in one group: the first keeps it.
  if (ToggleGroup* g = group_.Get(); g && isOn_) {
    Toggle* first = g->GetFirstActiveToggle();
    if (first && first != this) SetIsOnWithoutNotify(false);
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  // The old group is left before the new one is joined. A toggle that is on wins over those
  // already on in the new group; a disabled one registers later, in OnEnable.
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored before the group is told. If A is on and B is switched on, B already counts when A is
  // switched off, so AnyTogglesOn is true and A is not refused. A's listeners run before B's.
  isOn_ = value;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Turning off the only toggle of a group that needs one is refused: it stays on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

uint32_t Toggle::handledEvents() const {
  return Selectable::handledEvents() | kPointerClick | kSubmit;
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button == MouseButton::Left && isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Stays true while the onValueChanged listeners run, which sets a submit apart from a click.
  submitting_ = true;
  SetIsOn(!isOn_);
  submitting_ = false;
}

void ToggleGroup::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // SetGroup and OnEnable can both register the same toggle; it keeps its first place, which
  // decides who counts as first.
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
    toggles_.push_back(toggle);
  }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Over a copy: the callbacks of the toggles switched off may change the group.
  std::vector<Toggle*> others = toggles_;
  for (Toggle* t : others) {
    if (t == toggle || !t->isOn()) continue;
    if (notify) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

// Appends in registration order without clearing `out`.
void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) out.push_back(t);
  }
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool saved = allowSwitchOff;
  // Lifted for the loop, since Toggle::Set would otherwise turn the last one back on.
  allowSwitchOff = true;
  std::vector<Toggle*> all = toggles_;
  for (Toggle* t : all) {
    if (notify) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
  // Picks the toggle registered first; an empty group stays as it is.
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Toggle)
ENGINE_REGISTER_COMPONENT(engine::ToggleGroup)
