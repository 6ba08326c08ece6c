/*
 * Delivers UI events to the components of an object. GetEventHandler climbs the parents to find a
 * taker, Execute calls each matching component on one object, and ExecuteHierarchy chains the two.
 * Both steps test the same handledEvents mask, so a component has to list an event there to
 * receive it.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/object/game_object.h"

namespace engine {

namespace UiEvents {

namespace {

bool Handles(const GameObject* go, UiBehaviour::Event event) {
  for (const auto& c : go->components()) {
    // The type test comes first because the static_cast is valid only for a UiBehaviour.
    if (c->GetType().IsA(UiBehaviour::StaticType()) && c->isActiveAndEnabled() &&
        (static_cast<UiBehaviour*>(c.get())->handledEvents() & event)) {
      return true;
    }
  }
  return false;
}

// Matches the event by its exact value, so it must be a single flag; a combination of flags
// reaches no case.
void Call(UiBehaviour* h, UiBehaviour::Event event, PointerEventData* p, AxisEventData* a) {
  static PointerEventData noPointer;
  static AxisEventData noAxis;
  // Handlers take references, so an event sent without data still needs an object to bind to.
  PointerEventData& pd = p ? *p : noPointer;
  AxisEventData& ad = a ? *a : noAxis;
  switch (event) {
    case UiBehaviour::kPointerEnter: h->OnPointerEnter(pd); break;
    case UiBehaviour::kPointerExit: h->OnPointerExit(pd); break;
    case UiBehaviour::kPointerDown: h->OnPointerDown(pd); break;
    case UiBehaviour::kPointerUp: h->OnPointerUp(pd); break;
    case UiBehaviour::kPointerClick: h->OnPointerClick(pd); break;
    case UiBehaviour::kInitializePotentialDrag: h->OnInitializePotentialDrag(pd); break;
    case UiBehaviour::kBeginDrag: h->OnBeginDrag(pd); break;
    case UiBehaviour::kDrag: h->OnDrag(pd); break;
    case UiBehaviour::kEndDrag: h->OnEndDrag(pd); break;
    case UiBehaviour::kScroll: h->OnScroll(pd); break;
    case UiBehaviour::kSelect: h->OnSelect(); break;
    case UiBehaviour::kDeselect: h->OnDeselect(); break;
    case UiBehaviour::kMove: h->OnMove(ad); break;
    case UiBehaviour::kSubmit: h->OnSubmit(); break;
    case UiBehaviour::kCancel: h->OnCancel(); break;
  }
}

}  // namespace

bool Execute(GameObject* go, UiBehaviour::Event event, PointerEventData* pointer,
             AxisEventData* axis) {
  if (!go || !go->activeInHierarchy()) return false;
  // Handlers may add or remove components; go by index and re-check each time.
  Ref<GameObject> alive = go;
  bool any = false;
  // The size is read anew on each pass, so the index stays within a list that a handler has
  // shortened.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!c->GetType().IsA(UiBehaviour::StaticType()) || !c->isActiveAndEnabled()) continue;
    auto* h = static_cast<UiBehaviour*>(c);
    if (!(h->handledEvents() & event)) continue;
    // Set before the call, so the event counts as handled even if the handler destroys the object.
    any = true;
    Call(h, event, pointer, axis);
    // The loop condition reads go again, which must not happen once the object is gone.
    if (!alive) break;
  }
  return any;
}

GameObject* GetEventHandler(GameObject* go, UiBehaviour::Event event) {
  // The search starts at the object itself, so its own handler wins over one on a parent.
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    if (Handles(t->gameObject(), event)) return t->gameObject();
  }
  return nullptr;
}

GameObject* ExecuteHierarchy(GameObject* go, UiBehaviour::Event event, PointerEventData* pointer,
                             AxisEventData* axis) {
  GameObject* handler = GetEventHandler(go, event);
  if (handler) Execute(handler, event, pointer, axis);
  return handler;
}

}  // namespace UiEvents

}  // namespace engine
