#pragma once

#include "engine/data/archive.h"
#include "engine/object/component.h"

namespace engine {

class GameObject;

// Alpha, interactivity and pointer blocking for a whole subtree: the values multiply (alpha) or
// combine with AND (the two switches) with every group above, up to one that ignores its parents.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup, Component)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Fields(Archive& a) override;
};

// What the groups above an object (itself included) add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject* go);

}  // namespace engine
