#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "game/ui/menu/panel.h"

namespace corvel::UI {

// Marks the records that widgets show.
struct IUIProperties {
  virtual ~IUIProperties() = default;
};

// Shows the record handed to it, on the panel of its own object.
template <class T>
class Widget : public engine::Component {
  ENGINE_COMPONENT(Widget, engine::Component)
 public:
  engine::Ref<Panel> panel;

  void Awake() override { panel = gameObject()->template GetComponent<Panel>(); }
  void Show() {
    if (Panel* p = panel.Get()) p->Show();
  }
  void Hide() {
    if (Panel* p = panel.Get()) p->Hide();
  }
  virtual void SetProperties(const T& properties) = 0;
};

}  // namespace corvel::UI
