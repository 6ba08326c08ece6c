#pragma once

#include <cstdint>

#include "engine/input/key.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;

// One pointer (a mouse, a virtual mouse or a finger) as the UI events see it.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left
  Vec2 delta;
  Vec2 pressPosition;
  Vec2 scrollDelta;
  MouseButton button = MouseButton::Left;
  // Presses on the same object less than 0.3 s apart count up: 2 on a double click.
  int clickCount = 0;
  double clickTime = -1;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;     // the object under the pointer (deepest)
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> lastPress;        // the press before, for counting clicks
  Ref<GameObject> pointerDrag;      // the object being dragged
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A navigation step from the keyboard, d-pad or stick.
struct AxisEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vec2 moveVector;
};

// Base of the components that take UI events. An event goes to every UiBehaviour of the target
// object that lists it in handledEvents(); pointer presses, clicks, drags and scrolls go to the
// first object from the one under the pointer upwards that handles them.
class UiBehaviour : public Component {
  ENGINE_COMPONENT(UiBehaviour, Component)
 public:
  enum Event : uint32_t {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kScroll = 1u << 9,
    kSelect = 1u << 10,
    kDeselect = 1u << 11,
    kMove = 1u << 12,
    kSubmit = 1u << 13,
    kCancel = 1u << 14,
  };
  virtual uint32_t handledEvents() const { return 0; }

  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnMove(AxisEventData&) {}
  virtual void OnSubmit() {}
  virtual void OnCancel() {}
};

namespace UiEvents {
// Sends the event to the handlers on `go`; true when there was one.
bool Execute(GameObject* go, UiBehaviour::Event event, PointerEventData* pointer = nullptr,
             AxisEventData* axis = nullptr);
// The first object from `go` upwards with a handler of the event, or null.
GameObject* GetEventHandler(GameObject* go, UiBehaviour::Event event);
// Execute on GetEventHandler; returns the object that took it.
GameObject* ExecuteHierarchy(GameObject* go, UiBehaviour::Event event,
                             PointerEventData* pointer = nullptr, AxisEventData* axis = nullptr);
}  // namespace UiEvents

}  // namespace engine
