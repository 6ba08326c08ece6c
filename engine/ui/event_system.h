#pragma once

#include <array>
#include <vector>

#include "engine/data/archive.h"
#include "engine/input/input_action.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class SelectionScope;
class UiSystem;

// Turns pointers and navigation input into UI events and holds the selected object. Only the
// current one (the one enabled last) runs. A set-up chooses its pointers: mice (the system
// mouse and virtual mice, with hover) and touches (each finger a pointer, entering on press and
// leaving on release). Navigation, submit and cancel come from the "UI" map of its actions; the
// current SelectionScope keeps the selection on its screen and takes the cancels nothing else
// takes.
class EventSystem : public Component {
  ENGINE_COMPONENT(EventSystem, Component)
 public:
  static constexpr int kMaxPointers = 16;
  // Pointer ids: the system mouse, and virtual mice from kVirtualMousePointer down.
  static constexpr int kMousePointer = -1;
  static constexpr int kVirtualMousePointer = -10;
  static constexpr double kDoubleClickTime = 0.3;

  // Selected when navigation starts with nothing selected and no scope is open.
  Ref<GameObject> firstSelected;
  bool sendNavigationEvents = true;
  bool mousePointers = true;
  bool touchPointers = false;
  AssetRef<InputActionAsset> actions;  // "UiInputActions" unless authored
  float repeatDelay = 0.5f;            // real seconds before a held direction repeats
  float repeatRate = 0.1f;             // real seconds between repeats
  float dragThreshold = 10;            // pixels a press moves before it drags

  void Fields(Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The event system that runs, or null.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object and selects the new one (null clears).
  void SetSelectedGameObject(GameObject* go);
  // Some pointer is over a UI graphic.
  bool IsPointerOverGameObject() const;
  // The state of a pointer seen this frame, or null.
  const PointerEventData* pointer(int pointerId) const;

  // One frame of pointer and navigation processing (run by the UI system).
  void Process(UiSystem& ui);

 private:
  struct PointerState {
    bool used = false;
    bool seen = false;
    bool fresh = false;  // first frame: no motion yet
    bool pressed = false;
    bool touch = false;
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;
  };
  PointerState* StateFor(int id, bool touch);
  void ProcessPointer(UiSystem& ui, PointerState& s, Vec2 position, bool down, bool pressedNow,
                      bool releasedNow, Vec2 scroll);
  void Press(PointerState& s, GameObject* hit);
  void Release(PointerState& s, GameObject* hit);
  void Drag(PointerState& s);
  void EnterExit(PointerState& s, GameObject* target);
  void ExitAll(PointerState& s);
  void ProcessNavigation();
  // Follows the current scope: a new one gets its first selection, a selection that went away
  // is replaced. True in the frame a scope opened or closed.
  bool FollowScope();
  // Where keys resume on the current screen after the pointer cleared the selection: its last
  // selection when still usable, else its first.
  GameObject* ResumeSelection() const;

  std::array<PointerState, kMaxPointers> pointers_;
  Ref<GameObject> selected_;
  Ref<SelectionScope> scope_;
  Ref<GameObject> scopeLast_;  // the last selection on the current scope's screen
  bool scopeNeedsSelection_ = false;
  bool selecting_ = false;
  MoveDirection moveDir_ = MoveDirection::None;
  double nextMove_ = 0;
};

}  // namespace engine
