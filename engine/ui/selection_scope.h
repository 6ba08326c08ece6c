#pragma once

#include <vector>

#include "engine/data/archive.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class Button;
class GameObject;
class Selectable;

// One screen that keys and gamepads drive. The scope that is open (active and usable through
// every canvas group above it) and was enabled last is the current one: navigation stays among
// its selectables, it selects `firstSelected` (or its first usable selectable) when it opens and
// again when the selected control goes away, and a cancel (Escape, the pad's B) that the
// selected control does not take presses `cancelButton`. A selection the pointer cleared is
// left cleared until the next navigation step, so a click on the background changes nothing.
class SelectionScope : public Component {
  ENGINE_COMPONENT(SelectionScope, Component)
 public:
  Ref<Selectable> firstSelected;  // none: the first usable selectable below, in hierarchy order
  Ref<Button> cancelButton;       // none: a cancel does nothing here

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  // The scope that takes navigation now, or null.
  static SelectionScope* current();

  // Active, enabled and interactable through the canvas groups above it.
  bool isOpen() const;
  // `go` is this scope's object or below it.
  bool Contains(const GameObject* go) const;
  // The selectable to select on opening, or null while none is usable.
  Selectable* FirstSelectable() const;
  // Presses the cancel button when it can be pressed; false when there is none to press.
  bool Cancel();

 private:
  mutable std::vector<Selectable*> below_;
};

}  // namespace engine
