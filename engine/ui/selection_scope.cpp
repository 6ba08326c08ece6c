/*
 * Decides which open screen keys and gamepads drive, what it offers as its first selection and
 * which button a cancel presses. Enabled scopes share one list in the order they were enabled, and
 * current() picks from it. Selectable::FindSelectable then uses Contains to keep moves inside that
 * screen.
 */
#include "engine/ui/selection_scope.h"

#include <algorithm>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

std::vector<SelectionScope*>& EnabledScopes() {
  static std::vector<SelectionScope*> scopes;
  return scopes;
}

}  // namespace

void SelectionScope::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("firstSelected", firstSelected);
  a.Field("cancelButton", cancelButton);
}

void SelectionScope::OnEnable() { EnabledScopes().push_back(this); }

void SelectionScope::OnDisable() { std::erase(EnabledScopes(), this); }

SelectionScope* SelectionScope::current() {
  const std::vector<SelectionScope*>& scopes = EnabledScopes();
  // Newest first. A scope blocked by its canvas groups is skipped but keeps its place, so it leads
  // again once they allow it.
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
    if ((*it)->isOpen()) return *it;
  }
  return nullptr;
}

bool SelectionScope::isOpen() const {
  return isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

bool SelectionScope::Contains(const GameObject* go) const {
  if (!go) return false;
  const Transform& mine = gameObject()->transform();
  return &go->transform() == &mine || go->transform().IsChildOf(&mine);
}

Selectable* SelectionScope::FirstSelectable() const {
  auto usable = [](const Selectable* s) {
    return s && s->gameObject()->activeInHierarchy() && s->isActiveAndEnabled() &&
           s->IsInteractable() && s->navigation.mode != NavigationMode::None;
  };
  if (Selectable* first = firstSelected.Get(); usable(first)) return first;
  // Scratch storage, mutable so that this const method can refill it; the pointers are used during
  // this call and not relied on later.
  below_.clear();
  gameObject()->GetComponentsInChildren(below_, false);
  auto it = std::find_if(below_.begin(), below_.end(), usable);
  return it == below_.end() ? nullptr : *it;
}

bool SelectionScope::Cancel() {
  Button* button = cancelButton.Get();
  if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) {
    return false;
  }
  button->OnSubmit();
  return true;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SelectionScope)
