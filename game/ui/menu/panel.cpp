/*
 * Shows and hides a panel by running the tweeners below it and switching input on its canvas
 * group, while _shown records the latest request. Awake finds the group, Start turns input off,
 * and a routine sets the tweeners off a frame later; both leave alone a panel that was already
 * shown. AutoShowPanel takes the Panel on its own object through one timed show and hide.
 */
#include "game/ui/menu/panel.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "game/ui/menu/ui_tweener.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(Panel)
ENGINE_REGISTER_COMPONENT(AutoShowPanel)

void Panel::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("gamepadDefaultSelectable", gamepadDefaultSelectable);
}

// The group is taken when the panel wakes, so a Show before its first frame still reaches it.
void Panel::Awake() { canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>(); }

void Panel::Start() {
  // Show may run before Start, and without this test Start would take the input away from a panel
  // already on screen.
  if (!_shown) SetInteractable(false);
  StartRoutine(SetOffNextFrame());
}

engine::Routine Panel::SetOffNextFrame() {
  co_await engine::NextFrame{};
  // A panel shown meanwhile keeps its show.
  if (!_shown) ForEachTweener([](UITweener& t) { t.SetOff(); });
}

// Gathers the tweeners again on each call, so children added or removed since the last one are
// accounted for.
template <class Fn>
void Panel::ForEachTweener(Fn&& fn) {
  _tweeners.clear();
  gameObject()->GetComponentsInChildren(_tweeners, true);
  for (UITweener* tweener : _tweeners) fn(*tweener);
}

void Panel::Show() {
  _shown = true;
  SetInteractable(true);
  ForEachTweener([](UITweener& t) { t.Show(); });
  engine::InputSystem* input = engine::InputSystem::Instance();
  // Input is already on at this point, so the default is selected inside a group that accepts it.
  if (input && input->gamepadConnected()) SelectDefault();
}

void Panel::Hide() {
  _shown = false;
  SetInteractable(false);
  ForEachTweener([](UITweener& t) { t.Hide(); });
}

void Panel::SelectDefault() {
  if (engine::Selectable* selectable = gamepadDefaultSelectable.Get()) selectable->Select();
}

// A panel without a canvas group reports false, even while shown.
bool Panel::interactable() const {
  engine::CanvasGroup* group = canvasGroup.Get();
  return group && group->interactable;
}

void Panel::SetInteractable(bool value) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = value;
    group->blocksRaycasts = value;
  }
}

void AutoShowPanel::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("startTime", startTime);
  a.Field("duration", duration);
}

void AutoShowPanel::Start() {
  panel = gameObject()->GetComponent<Panel>();
  StartRoutine(ShowThenHide());
}

// The duration counts from the show: startTime 1 and duration 3 hide the panel about 4 seconds
// after Start. The reference is resolved after each wait, so no raw pointer is held across one.
engine::Routine AutoShowPanel::ShowThenHide() {
  co_await engine::WaitForSecondsRealtime(startTime);
  if (Panel* p = panel.Get()) p->Show();
  co_await engine::WaitForSecondsRealtime(duration);
  if (Panel* p = panel.Get()) p->Hide();
}

}  // namespace corvel::UI
