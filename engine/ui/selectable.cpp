/*
 * Tracks how the pointer and the navigation keys act on a control, and turns that into a tint, a
 * change of selection or a click. Event handlers mostly set flags; state() ranks them and
 * ApplyTransition writes the matching colour to the target graphic. Enabled selectables share one
 * registry, which FindSelectable searches when a move arrives through OnMove and Navigate.
 * Selecting goes through the event system, while selected_ changes in OnSelect and OnDeselect.
 * Button adds a press that clicks and submits share.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <limits>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selection_scope.h"

namespace engine {

namespace {

// A function-local static, built on first use, so it does not depend on the order in which source
// files initialise. It holds plain pointers: an override of OnEnable or OnDisable has to call the
// base version, or the list misses a control or keeps one that has gone.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> all;
  return all;
}

Vec2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
    case MoveDirection::None: break;
  }
  return {};
}

}  // namespace

void Navigation::Fields(Archive& a) {
  a.Field("mode", mode);
  a.Field("selectOnUp", selectOnUp);
  a.Field("selectOnDown", selectOnDown);
  a.Field("selectOnLeft", selectOnLeft);
  a.Field("selectOnRight", selectOnRight);
}

void ColorBlock::Fields(Archive& a) {
  a.Field("normalColor", normalColor);
  a.Field("highlightedColor", highlightedColor);
  a.Field("pressedColor", pressedColor);
  a.Field("selectedColor", selectedColor);
  a.Field("disabledColor", disabledColor);
}

void Selectable::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("interactable", interactable_);
  a.Field("navigation", navigation);
  a.Field("colors", colors);
  a.Field("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
  gameObject()->GetOrAddComponent<RectTransform>();
  // Falls back to a graphic on the same object, leaving one set in the scene data alone.
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { Registry().push_back(this); }

void Selectable::OnDisable() {
  std::erase(Registry(), this);
  // A control disabled under the pointer may get no exit or release event, so both flags are
  // dropped here rather than showing again when it is next enabled.
  hovered_ = pressed_ = false;
  if (Graphic* g = targetGraphic.Get()) g->tint = Color::White();
}

const std::vector<Selectable*>& Selectable::all() { return Registry(); }

bool Selectable::IsInteractable() const {
  return interactable_ && EffectiveGroupState(gameObject()).interactable;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

bool Selectable::IsSelected() const {
  EventSystem* es = EventSystem::current();
  return es && es->currentSelectedGameObject() == gameObject();
}

// The order of the tests is the priority. Pressed needs the pointer held and still over the
// control: dragging off while holding shows Selected or Normal, and coming back shows Pressed
// again because pressed_ lasts until the release.
SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_ && hovered_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (state()) {
    case SelectionState::Normal: g->tint = colors.normalColor; break;
    case SelectionState::Highlighted: g->tint = colors.highlightedColor; break;
    case SelectionState::Pressed: g->tint = colors.pressedColor; break;
    case SelectionState::Selected: g->tint = colors.selectedColor; break;
    case SelectionState::Disabled: g->tint = colors.disabledColor; break;
  }
}

uint32_t Selectable::handledEvents() const {
  return kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kSelect | kDeselect | kMove;
}

void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != MouseButton::Left) return;
  // Navigation mode None also keeps a click from taking the selection. pressed_ is set even when
  // the control is not interactable, but state() tests for Disabled first, so no pressed tint
  // appears.
  if (IsInteractable() && navigation.mode != NavigationMode::None) Select();
  pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == MouseButton::Left) pressed_ = false;
}

void Selectable::OnSelect() { selected_ = true; }

void Selectable::OnDeselect() { selected_ = false; }

void Selectable::OnMove(AxisEventData& e) { Navigate(e.moveDir); }

void Selectable::Navigate(MoveDirection direction) {
  if (Selectable* next = FindSelectable(direction)) next->Select();
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  switch (navigation.mode) {
    case NavigationMode::None: return nullptr;
    // The named target is returned as it is, null included; the checks and scoring of the search
    // below apply to the other modes.
    case NavigationMode::Explicit:
      switch (direction) {
        case MoveDirection::Up: return navigation.selectOnUp.Get();
        case MoveDirection::Down: return navigation.selectOnDown.Get();
        case MoveDirection::Left: return navigation.selectOnLeft.Get();
        case MoveDirection::Right: return navigation.selectOnRight.Get();
        case MoveDirection::None: return nullptr;
      }
      return nullptr;
    // Horizontal and Vertical just reject moves along the other axis; a move they accept uses the
    // same search as Automatic, so the result may still sit off the line.
    case NavigationMode::Horizontal:
      if (direction == MoveDirection::Up || direction == MoveDirection::Down) return nullptr;
      break;
    case NavigationMode::Vertical:
      if (direction == MoveDirection::Left || direction == MoveDirection::Right) return nullptr;
      break;
    case NavigationMode::Automatic: break;
  }
  Vec2 dir = DirectionVector(direction);
  if (dir.SqrMagnitude() == 0) return nullptr;
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return nullptr;
  // From the middle of the edge that faces the direction, to the centres of the others; the
  // best is the most in line and the nearest (dot / distance squared).
  Rect mine = rt->screenRect();
  // For a move right from a rectangle 80 wide centred on (100, 100), this is (140, 100).
  Vec2 from = mine.center() + Vec2{dir.x * mine.width / 2, dir.y * mine.height / 2};
  // From inside the open screen, only its own controls are in reach.
  const SelectionScope* scope = SelectionScope::current();
  // When this control lies outside the current scope the limit is dropped, and the whole registry
  // is searched.
  if (scope && !scope->Contains(gameObject())) scope = nullptr;
  Selectable* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (Selectable* other : Registry()) {
    if (other == this || !other->IsInteractable() ||
        (scope && !scope->Contains(other->gameObject())) ||
        other->navigation.mode == NavigationMode::None ||
        !other->gameObject()->activeInHierarchy()) {
      continue;
    }
    auto* ort = other->gameObject()->GetComponent<RectTransform>();
    if (!ort) continue;
    Vec2 to = ort->screenRect().center() - from;
    float dot = Vec2::Dot(dir, to);
    // A centre level with the facing edge or behind it is not in that direction, even if the
    // rectangles overlap.
    if (dot <= 0) continue;
    // From (140, 100) moving right, a centre at (240, 100) scores 100 / 10000 = 0.01 and one at
    // (240, 200) scores 100 / 20000 = 0.005, so the one straight ahead wins. The floor keeps the
    // divisor above zero when the centre almost touches the edge.
    float score = dot / std::max(to.SqrMagnitude(), 1e-6f);
    // The strict comparison gives a tie to the control enabled earlier.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

void Button::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("onClick", onClick);
}

uint32_t Button::handledEvents() const {
  return Selectable::handledEvents() | kPointerClick | kSubmit;
}

void Button::Press() {
  // Checked here because neither the click nor the submit handler does it, and
  // SelectionScope::Cancel also arrives through OnSubmit.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == MouseButton::Left) Press();
}

void Button::OnSubmit() { Press(); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Selectable)
ENGINE_REGISTER_COMPONENT(engine::Button)
