#pragma once

#include <string>
#include <vector>

#include "engine/data/scene_event.h"
#include "engine/log/log.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/ui/selectable.h"
#include "game/ui/menu/widget.h"

namespace corvel::UI {

// A button of a Menu: the pointer entering it selects it; being selected raises onSelect, a
// cancel while selected raises onCancel.
class MenuEntry : public engine::Button {
  ENGINE_COMPONENT(MenuEntry, engine::Button)
 public:
  engine::SceneEvent<> onSelect;
  engine::SceneEvent<> onCancel;

  void Fields(engine::Archive& a) override;
  uint32_t handledEvents() const override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnSelect() override;
  void OnCancel() override;
};

// A list of buttons for scene-authored menus: raises the entry's index on a click and on a
// selection.
class Menu : public engine::Component {
  ENGINE_COMPONENT(Menu, engine::Component)
 public:
  engine::SceneEvent<int> ClickEvent;
  engine::SceneEvent<int> SelectEvent;
  std::vector<engine::Ref<MenuEntry>> entries;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  virtual void OnEntryClicked(int index) { ClickEvent.Invoke(index); }
  virtual void OnEntrySelected(int index) { SelectEvent.Invoke(index); }

  template <class T>
  void SetProperties(int index, const T& properties) {
    if (index < 0 || index >= count()) {
      engine::Log::Error("Cannot set property of entry " + std::to_string(index) +
                         ". Index out of bounds.");
      return;
    }
    MenuEntry* entry = entries[index].Get();
    Widget<T>* widget = entry ? entry->gameObject()->GetComponent<Widget<T>>() : nullptr;
    if (widget) widget->SetProperties(properties);
  }
  void Select(int index);
  // The index of the first interactable entry, now selected, or -1.
  int SelectFirstAvailable();
  virtual void Lock(int index);
  void UnLock(int index);
  void UnlockAll();
  void SetEntryActive(int index, bool active);
  engine::Vec2 GetEntryPosition(int index) const;
  MenuEntry* GetEntry(int index) const;
  int count() const { return static_cast<int>(entries.size()); }

 private:
  std::vector<engine::Ref<MenuEntry>> _bound;
};

}  // namespace corvel::UI
