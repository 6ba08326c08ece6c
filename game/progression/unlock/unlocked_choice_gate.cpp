/*
 * Recomputes the button's interactable flag each frame from the lists' highlighted entries,
 * keeping no state of its own between frames.
 */
#include "game/progression/unlock/unlocked_choice_gate.h"

#include "engine/data/type_registry.h"
#include "engine/ui/selectable.h"
#include "game/progression/unlock/unlockables_manager.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(UnlockedChoiceGate)

void UnlockedChoiceGate::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("unlockers", unlockers);
  a.Field("button", button);
}

bool UnlockedChoiceGate::open() const {
  for (const auto& ref : unlockers) {
    // A reference that resolves to nothing is skipped, so with no lists at all the gate counts as
    // open.
    if (const UnlockablesManager* list = ref.Get(); list && !list->toggledUnlocked()) return false;
  }
  return true;
}

void UnlockedChoiceGate::Update() {
  if (engine::Button* b = button.Get()) b->SetInteractable(open());
}

}  // namespace corvel
