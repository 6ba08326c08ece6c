/*
 * Turns a list of buttons into a menu that reports clicks and selections by index. Menu::Start
 * attaches listeners to each entry that is present, with its position captured in them, and
 * OnDestroy takes them off again. When the pointer enters an interactable entry, that entry is
 * selected, its onSelect is raised, and the listener passes the index on through SelectEvent.
 */
#include "game/ui/menu/menu.h"

#include "engine/data/type_registry.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(MenuEntry)
ENGINE_REGISTER_COMPONENT(Menu)

void MenuEntry::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("onSelect", onSelect);
  a.Field("onCancel", onCancel);
}

// Keeps the base button's event bits and adds kCancel, the event that OnCancel answers.
uint32_t MenuEntry::handledEvents() const { return Super::handledEvents() | kCancel; }

void MenuEntry::OnPointerEnter(engine::PointerEventData& e) {
  Super::OnPointerEnter(e);
  if (IsInteractable()) Select();
}

void MenuEntry::OnSelect() {
  Super::OnSelect();
  onSelect.Invoke();
}

void MenuEntry::OnCancel() { onCancel.Invoke(); }

void Menu::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("ClickEvent", ClickEvent);
  a.Field("SelectEvent", SelectEvent);
  a.Field("entries", entries);
}

void Menu::Start() {
  // OnDestroy walks this copy, so entries can be edited after Start without leaving a listener on
  // a button that was taken out.
  _bound = entries;
  for (int i = 0; i < count(); ++i) {
    MenuEntry* entry = entries[i].Get();
    // An empty slot is skipped but keeps its number: with A, empty, C, a click on C reports 2.
    if (!entry) continue;
    entry->onClick.AddListener(this, [this, i] { OnEntryClicked(i); });
    entry->onSelect.AddListener(this, [this, i] { OnEntrySelected(i); });
  }
}

void Menu::OnDestroy() {
  for (const auto& ref : _bound) {
    if (MenuEntry* entry = ref.Get()) {
      entry->onClick.RemoveListener(this);
      entry->onSelect.RemoveListener(this);
    }
  }
  _bound.clear();
}

void Menu::Select(int index) {
  if (index < 0 || index >= count()) {
    engine::Log::Error("Cannot select menu entry " + std::to_string(index) +
                       ". Index out of bounds.");
    return;
  }
  if (MenuEntry* entry = entries[index].Get()) entry->Select();
}

int Menu::SelectFirstAvailable() {
  for (int i = 0; i < count(); ++i) {
    MenuEntry* entry = entries[i].Get();
    if (entry && entry->IsInteractable()) {
      entry->Select();
      return i;
    }
  }
  return -1;
}

void Menu::Lock(int index) {
  if (MenuEntry* entry = GetEntry(index)) entry->SetInteractable(false);
}

void Menu::UnLock(int index) {
  if (MenuEntry* entry = GetEntry(index)) entry->SetInteractable(true);
}

void Menu::UnlockAll() {
  for (const auto& ref : entries) {
    if (MenuEntry* entry = ref.Get()) entry->SetInteractable(true);
  }
}

void Menu::SetEntryActive(int index, bool active) {
  if (MenuEntry* entry = GetEntry(index)) entry->gameObject()->SetActive(active);
}

// Drops z from the transform's position. A missing entry gives a value-initialized vector.
engine::Vec2 Menu::GetEntryPosition(int index) const {
  MenuEntry* entry = GetEntry(index);
  if (!entry) return {};
  engine::Vec3 p = entry->transform().position();
  return {p.x, p.y};
}

// Checks the range before indexing, so callers see a bad index as an empty slot. Lock, UnLock and
// SetEntryActive then do nothing and log nothing, unlike Select.
MenuEntry* Menu::GetEntry(int index) const {
  return index >= 0 && index < count() ? entries[index].Get() : nullptr;
}

}  // namespace corvel::UI

ENGINE_REGISTER_METHOD(corvel::UI::Menu, Select)
ENGINE_REGISTER_METHOD(corvel::UI::Menu, Lock)
ENGINE_REGISTER_METHOD(corvel::UI::Menu, UnLock)
ENGINE_REGISTER_METHOD(corvel::UI::Menu, UnlockAll)
