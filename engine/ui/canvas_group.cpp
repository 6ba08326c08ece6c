/*
 * Combines the canvas groups on an object and its ancestors into one state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"

namespace engine {

void CanvasGroup::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("alpha", alpha);
  a.Field("interactable", interactable);
  a.Field("blocksRaycasts", blocksRaycasts);
  a.Field("ignoreParentGroups", ignoreParentGroups);
}

// Starts at the object itself; null gives the defaults. Two groups of alpha 0.5 yield 0.25.
GroupState EffectiveGroupState(const GameObject* go) {
  GroupState state;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    auto* group = t->gameObject()->GetComponent<CanvasGroup>();
    // A disabled group is passed over entirely, its ignoreParentGroups included.
    if (!group || !group->enabled()) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // Checked last, so the group's own values still count.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup)
