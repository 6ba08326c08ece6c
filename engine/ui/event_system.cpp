/*
 * Each frame, mice and fingers become pointer slots that a raycast matches to UI objects, and the
 * differences from the frame before are sent as enter, exit, press, release, click, drag and
 * scroll events. Process marks the slots it updates, then releases and frees the ones no device
 * claimed. Navigation runs last, so it works on the selection the pointers left. It follows the
 * open scope first, then handles submit, cancel and direction steps. Handlers run in the middle of
 * these steps and can change the selection or the scope, so the order of reads and writes matters.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/data/asset_database.h"
#include "engine/data/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/selection_scope.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Kept in the order of enabling: current() takes the back, so disabling the newest hands control
// to the one enabled before it.
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> enabled;
  return enabled;
}

// The deepest object that has both a and b below it (or is one of them).
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  // Climbs from a and stops at the first ancestor that also holds b, so the nearest one wins.
  // Objects under different roots give null, which EnterExit takes as no shared part.
  if (!a || !b) return nullptr;
  for (Transform* t = &a->transform(); t; t = t->parent()) {
    if (b->transform().IsChildOf(t) || &b->transform() == t) return t->gameObject();
  }
  return nullptr;
}

// A selection that still means something: its control can be used, and it is on the open
// screen when there is one.
bool StillSelectable(GameObject* go, const SelectionScope* scope) {
  // go must not be null. An object without a Selectable passes once it is active and inside the
  // scope.
  if (!go->activeInHierarchy()) return false;
  if (scope && !scope->Contains(go)) return false;
  auto* selectable = go->GetComponent<Selectable>();
  return !selectable || (selectable->isActiveAndEnabled() && selectable->IsInteractable());
}

}  // namespace

// Only settings are listed; pointer slots, selection and repeat timing are runtime state.
void EventSystem::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("firstSelected", firstSelected);
  a.Field("sendNavigationEvents", sendNavigationEvents);
  a.Field("mousePointers", mousePointers);
  a.Field("touchPointers", touchPointers);
  a.Field("actions", actions);
  a.Field("repeatDelay", repeatDelay);
  a.Field("repeatRate", repeatRate);
  a.Field("dragThreshold", dragThreshold);
}

void EventSystem::Awake() {
  if (!actions) actions.Set(Assets().Find<InputActionAsset>("UiInputActions"), "UiInputActions");
  for (PointerState& s : pointers_) s.hovered.reserve(8);
}

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  // Exit events go out before the slot is wiped, because the hovered list is the only record of
  // who was entered.
  for (PointerState& s : pointers_) {
    if (s.used) ExitAll(s);
    s = PointerState{};
    s.hovered.reserve(8);
  }
}

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // Stops a select or deselect handler from changing the selection while it is being changed: the
  // nested call is logged and dropped.
  if (selecting_) {
    Log::Error("Attempting to select while already selecting an object.");
    return;
  }
  GameObject* old = selected_.Get();
  if (old == go) return;
  selecting_ = true;
  if (old) UiEvents::Execute(old, UiBehaviour::kDeselect);
  // Assigned between the two events: a deselect handler still reads the old object as selected, a
  // select handler reads the new one.
  selected_ = go;
  if (go) UiEvents::Execute(go, UiBehaviour::kSelect);
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const PointerState& s) { return s.used && s.data.pointerEnter; });
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  for (const PointerState& s : pointers_) {
    if (s.used && s.data.pointerId == pointerId) return &s.data;
  }
  return nullptr;
}

// Looks for the id among the used slots before taking a free one, so a pointer keeps its slot and
// press state between frames. With all slots in use the result is null, and the callers skip that
// pointer.
EventSystem::PointerState* EventSystem::StateFor(int id, bool touch) {
  for (PointerState& s : pointers_) {
    if (s.used && s.data.pointerId == id) return &s;
  }
  for (PointerState& s : pointers_) {
    if (!s.used) {
      s.used = true;
      s.fresh = true;
      s.pressed = false;
      s.touch = touch;
      s.data = PointerEventData{};
      s.data.pointerId = id;
      s.hovered.clear();
      return &s;
    }
  }
  return nullptr;
}

void EventSystem::Process(UiSystem& ui) {
  // ProcessPointer sets the flag again; a slot still unmarked after the device loops has lost its
  // device and is ended.
  for (PointerState& s : pointers_) s.seen = false;
  if (InputSystem* input = InputSystem::Instance()) {
    if (mousePointers) {
      for (Mouse* m : input->mice()) {
        // Virtual mice count down from the base, so id 3 becomes pointer -13 and stays apart from
        // the system mouse at -1.
        int id = m->isVirtual() ? kVirtualMousePointer - m->id() : kMousePointer;
        if (PointerState* s = StateFor(id, false)) {
          ProcessPointer(ui, *s, m->position(), m->IsPressed(MouseButton::Left),
                         m->WasPressedThisFrame(MouseButton::Left),
                         m->WasReleasedThisFrame(MouseButton::Left), m->scroll());
        }
      }
    }
    if (touchPointers) {
      for (const Touch& t : input->touchscreen().touches()) {
        // The mouse's own touch is the mouse pointer already.
        if (t.fingerId == Touchscreen::kMouseFingerId && mousePointers) continue;
        if (PointerState* s = StateFor(t.fingerId, true)) {
          ProcessPointer(ui, *s, t.position, true, false, false, {});
        }
      }
      // Lifted fingers end where they left, below; one that landed and lifted within this frame
      // presses first.
      for (const Touch& t : input->touchscreen().endedTouches()) {
        if (t.fingerId == Touchscreen::kMouseFingerId && mousePointers) continue;
        if (PointerState* s = StateFor(t.fingerId, true)) {
          ProcessPointer(ui, *s, t.position, true, false, false, {});
          // Clearing the mark hands the slot to the loop below, which releases it in this same
          // frame, after the press.
          s->seen = false;
        }
      }
    }
  }
  // Fingers that lifted and mice that went away.
  for (PointerState& s : pointers_) {
    if (!s.used || s.seen) continue;
    // A lifted finger is released over what lies at its last position, so it can still click
    // there. A mouse that went away is released with no object under it.
    if (s.pressed) Release(s, s.touch ? ui.Raycast(s.data.position) : nullptr);
    ExitAll(s);
    s.used = false;
  }
  if (sendNavigationEvents) ProcessNavigation();
}

void EventSystem::ProcessPointer(UiSystem& ui, PointerState& s, Vec2 position, bool down,
                                 bool pressedNow, bool releasedNow, Vec2 scroll) {
  s.seen = true;
  // A new slot holds a default position, and subtracting it would report a false jump. The old
  // position must be read here before it is overwritten.
  s.data.delta = s.fresh ? Vec2{} : position - s.data.position;
  s.fresh = false;
  s.data.position = position;
  GameObject* hit = ui.Raycast(position);
  // Fingers hover only while down.
  if (!s.touch || down) EnterExit(s, hit);
  // A quick click can press and release (or release and press again) within one frame.
  if (s.pressed && releasedNow) {
    Release(s, hit);
    s.pressed = false;
  }
  // With a click that starts and ends in one frame, pressedNow is true and down is false: this
  // presses, and the next test releases at once. With a release and new press, the test above has
  // cleared the flag, so this presses again.
  if (!s.pressed && (down || pressedNow)) {
    Press(s, hit);
    s.pressed = true;
  }
  if (s.pressed && !down) {
    Release(s, hit);
    s.pressed = false;
  }
  if (s.pressed) Drag(s);
  if (scroll.SqrMagnitude() > 0) {
    // Set only around the scroll event, so other events from this pointer carry no stale scroll.
    s.data.scrollDelta = scroll;
    UiEvents::ExecuteHierarchy(hit, UiBehaviour::kScroll, &s.data);
    s.data.scrollDelta = {};
  }
}

void EventSystem::Press(PointerState& s, GameObject* hit) {
  PointerEventData& d = s.data;
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.button = MouseButton::Left;
  // A press outside the selected object's handler clears the selection.
  GameObject* selectHandler = UiEvents::GetEventHandler(hit, UiBehaviour::kSelect);
  // Done before the pointer-down event, so a handler that selects its own object there is not
  // undone. Pressing the object already selected leaves it selected.
  if (selectHandler != selected_.Get()) SetSelectedGameObject(nullptr);
  GameObject* pressed = UiEvents::ExecuteHierarchy(hit, UiBehaviour::kPointerDown, &d);
  // When nothing takes the pointer-down, the click handler becomes the pressed object, so Release
  // can still match it and send the click.
  if (!pressed) pressed = UiEvents::GetEventHandler(hit, UiBehaviour::kPointerClick);
  double now = Time::realtimeSinceStartup();
  // Time is measured from press to press on the same object: presses at 10.0, 10.2 and 10.4
  // seconds count 1, 2 and 3, while a gap of 0.3 or more starts again at 1.
  if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickTime) {
    ++d.clickCount;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = pressed;
  d.lastPress = pressed;
  d.rawPointerPress = hit;
  // The drag handler is looked up separately and may be another object than the pressed one, such
  // as a parent. It receives the data before any motion and can turn off useDragThreshold, which
  // Drag reads later.
  d.pointerDrag = UiEvents::GetEventHandler(hit, UiBehaviour::kDrag);
  if (GameObject* drag = d.pointerDrag.Get()) {
    UiEvents::Execute(drag, UiBehaviour::kInitializePotentialDrag, &d);
  }
}

void EventSystem::Release(PointerState& s, GameObject* hit) {
  PointerEventData& d = s.data;
  GameObject* pressed = d.pointerPress.Get();
  if (pressed) UiEvents::Execute(pressed, UiBehaviour::kPointerUp, &d);
  // A click needs the handler under the release to be the object that was pressed; sliding off
  // before letting go sends only the pointer-up.
  GameObject* clickHandler = UiEvents::GetEventHandler(hit, UiBehaviour::kPointerClick);
  if (pressed && pressed == clickHandler && d.eligibleForClick) {
    UiEvents::Execute(pressed, UiBehaviour::kPointerClick, &d);
  }
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
    UiEvents::Execute(drag, UiBehaviour::kEndDrag, &d);
  }
  // lastPress, clickTime and clickCount are left alone, since the next press needs them to count
  // clicks.
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  if (s.touch) ExitAll(s);
}

void EventSystem::Drag(PointerState& s) {
  PointerEventData& d = s.data;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  bool begun = false;
  if (!d.dragging) {
    // Measured from the press point, not from the last frame, so slow motion adds up: with a
    // threshold of 10, an offset of (6, 8) is 10 long and starts the drag.
    float moved = (d.position - d.pressPosition).Magnitude();
    if (!d.useDragThreshold || moved >= dragThreshold) {
      UiEvents::Execute(drag, UiBehaviour::kBeginDrag, &d);
      d.dragging = true;
      begun = true;
    }
  }
  if (!d.dragging) return;
  // A drag that starts on something else than the press takes the press away (no click).
  if (GameObject* pressed = d.pointerPress.Get(); pressed && pressed != drag) {
    UiEvents::Execute(pressed, UiBehaviour::kPointerUp, &d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // The first frame sends a drag event even without motion; after that a pointer held still sends
  // none.
  if (begun || d.delta.SqrMagnitude() > 0) UiEvents::Execute(drag, UiBehaviour::kDrag, &d);
}

void EventSystem::ExitAll(PointerState& s) {
  // Newest entry first. Objects that no longer exist are skipped.
  for (auto it = s.hovered.rbegin(); it != s.hovered.rend(); ++it) {
    if (GameObject* go = it->Get()) UiEvents::Execute(go, UiBehaviour::kPointerExit, &s.data);
  }
  s.hovered.clear();
  s.data.pointerEnter = nullptr;
}

void EventSystem::EnterExit(PointerState& s, GameObject* target) {
  GameObject* current = s.data.pointerEnter.Get();
  // With nothing entered before, or the entered object gone, leftovers are exited and the target's
  // whole chain is entered afresh.
  if (!target || !current) {
    ExitAll(s);
    if (!target) return;
    current = nullptr;
  }
  if (current == target) return;
  // Going from A/B/C to A/D, the common object is A: C and B exit, D enters, and A hears nothing
  // because the pointer never left it.
  GameObject* common = CommonRoot(current, target);
  if (current) {
    for (Transform* t = &current->transform(); t && t->gameObject() != common; t = t->parent()) {
      UiEvents::Execute(t->gameObject(), UiBehaviour::kPointerExit, &s.data);
      std::erase_if(s.hovered,
                    [&](const Ref<GameObject>& h) { return h.Get() == t->gameObject(); });
    }
  }
  s.data.pointerEnter = target;
  for (Transform* t = &target->transform(); t && t->gameObject() != common; t = t->parent()) {
    UiEvents::Execute(t->gameObject(), UiBehaviour::kPointerEnter, &s.data);
    s.hovered.push_back(t->gameObject());
  }
}

bool EventSystem::FollowScope() {
  SelectionScope* scope = SelectionScope::current();
  const bool changed = scope != scope_.Get();
  if (changed) {
    scope_ = scope;
    scopeLast_ = nullptr;
    scopeNeedsSelection_ = scope != nullptr;
  }
  if (GameObject* selected = selected_.Get()) {
    if (!StillSelectable(selected, scope)) {
      SetSelectedGameObject(nullptr);
      scopeNeedsSelection_ = scope != nullptr;
    } else if (changed) {
      // A selection already valid on the new screen is kept instead of being replaced by the
      // screen's first control.
      scopeNeedsSelection_ = false;
    }
  }
  // Retried every frame: a screen's buttons may become usable after it opens.
  if (scopeNeedsSelection_) {
    if (Selectable* first = scope->FirstSelectable()) {
      SetSelectedGameObject(first->gameObject());
      scopeNeedsSelection_ = false;
    }
  }
  if (GameObject* selected = selected_.Get(); selected && scope) scopeLast_ = selected;
  return changed;
}

GameObject* EventSystem::ResumeSelection() const {
  SelectionScope* scope = scope_.Get();
  // Without a scope, firstSelected is returned as it is, with no check that it can be used.
  if (!scope) return firstSelected.Get();
  if (GameObject* last = scopeLast_.Get(); last && StillSelectable(last, scope)) return last;
  Selectable* first = scope->FirstSelectable();
  return first ? first->gameObject() : nullptr;
}

void EventSystem::ProcessNavigation() {
  InputActionAsset* asset = actions.Get();
  if (!asset) return;
  // The presses of the frame a screen opens or closes belong to what opened or closed it: the
  // Escape that opens the pause menu does not close it again.
  const bool screenChanged = FollowScope();
  // Held from before the submit event, so the cancel step can tell whether a handler has switched
  // screens since.
  SelectionScope* scope = scope_.Get();
  InputAction* submit = asset->FindAction("UI", "Submit");
  InputAction* cancel = asset->FindAction("UI", "Cancel");
  if (!screenChanged && submit && submit->WasPressedThisFrame()) {
    if (GameObject* selected = selected_.Get()) {
      UiEvents::Execute(selected, UiBehaviour::kSubmit);
    } else if (GameObject* resume = scope ? ResumeSelection() : nullptr) {
      // Nothing selected: the first press shows where the keys are.
      SetSelectedGameObject(resume);
    }
  }
  if (!screenChanged && cancel && cancel->WasPressedThisFrame()) {
    GameObject* selected = selected_.Get();
    bool taken = selected && UiEvents::Execute(selected, UiBehaviour::kCancel);
    // A submit that changed the screen this frame has already answered.
    if (!taken && scope && SelectionScope::current() == scope) scope->Cancel();
  }
  InputAction* navigate = asset->FindAction("UI", "Navigate");
  if (!navigate) return;
  Vec2 v = navigate->ReadValue<Vec2>();
  // A key tapped within one frame is at rest again by now; its press still counts.
  if (navigate->WasPressedThisFrame() && v.SqrMagnitude() < 0.25f) v = navigate->startValue();
  MoveDirection dir = MoveDirection::None;
  // The limit is on the squared length, so a stick must be pushed to at least half. A tie between
  // the axes goes to vertical: (0.6, 0.6) is Up.
  if (v.SqrMagnitude() >= 0.25f) {
    if (std::abs(v.x) > std::abs(v.y)) {
      dir = v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    } else {
      dir = v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
    }
  }
  if (dir == MoveDirection::None) {
    // Forgetting the direction makes the next push count as new and step at once.
    moveDir_ = MoveDirection::None;
    return;
  }
  double now = Time::realtimeSinceStartup();
  // A new press is a new step even in the same direction (released and pressed in one frame).
  bool changed = dir != moveDir_ || navigate->WasPressedThisFrame();
  if (screenChanged) {
    // A direction held into a new screen waits for the repeat, as a fresh press would.
    moveDir_ = dir;
    nextMove_ = now + repeatDelay;
    return;
  }
  if (!changed && now < nextMove_) return;
  // With the defaults, a direction held from 2.0 seconds steps at 2.0, then at about 2.5 and 2.6.
  // The next time is set from now, so a slow frame gives one step and no burst to catch up.
  nextMove_ = now + (changed ? repeatDelay : repeatRate);
  moveDir_ = dir;
  GameObject* selected = selected_.Get();
  // The first push only shows a selection; moving from it takes another step.
  if (!selected) {
    if (GameObject* go = ResumeSelection()) SetSelectedGameObject(go);
    return;
  }
  AxisEventData axis{dir, v};
  UiEvents::Execute(selected, UiBehaviour::kMove, nullptr, &axis);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::EventSystem)
