#pragma once

#include <vector>

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

// Where a move from this selectable goes: the nearest one in the direction (Automatic, or along
// one axis), or the ones named (Explicit).
struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;

  void Fields(Archive& a);
};

// Tints of the target graphic by state.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Fields(Archive& a);
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls the pointer and the navigation keys can select: buttons, toggles,
// sliders, scroll bars. Interactable only while its own switch and every canvas group above
// allow it.
class Selectable : public UiBehaviour {
  ENGINE_COMPONENT(Selectable, UiBehaviour)
 public:
  Navigation navigation;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  void Fields(Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool IsInteractable() const;
  // Makes it the event system's selected object.
  void Select();
  bool IsSelected() const;
  SelectionState state() const;
  // Applies the state's tint to the target graphic (the UI does it every frame).
  void ApplyTransition();

  Selectable* FindSelectableOnUp() const { return FindSelectable(MoveDirection::Up); }
  Selectable* FindSelectableOnDown() const { return FindSelectable(MoveDirection::Down); }
  Selectable* FindSelectableOnLeft() const { return FindSelectable(MoveDirection::Left); }
  Selectable* FindSelectableOnRight() const { return FindSelectable(MoveDirection::Right); }
  Selectable* FindSelectable(MoveDirection direction) const;

  // Every enabled selectable, in the order they were enabled.
  static const std::vector<Selectable*>& all();

  uint32_t handledEvents() const override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnMove(AxisEventData& e) override;

 protected:
  // Goes where navigation says (used by OnMove).
  void Navigate(MoveDirection direction);

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  bool selected_ = false;
};

// Fires onClick on a left click or a submit while interactable.
class Button : public Selectable {
  ENGINE_COMPONENT(Button, Selectable)
 public:
  SceneEvent<> onClick;

  void Fields(Archive& a) override;
  uint32_t handledEvents() const override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::NavigationMode, "None", "Horizontal", "Vertical", "Automatic",
                  "Explicit");
