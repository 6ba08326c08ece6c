#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
}

namespace corvel {

class UnlockablesManager;

// Keeps the loadout's Play button pressable only while every list highlights an unlocked entry,
// so a run never starts with a hero or gun other than the ones shown. Watched every frame: a
// highlight moves by pointer, keys, pad or a loaded save, and the lists are a handful of entries.
class UnlockedChoiceGate : public engine::Component {
  ENGINE_COMPONENT(UnlockedChoiceGate, engine::Component)
 public:
  std::vector<engine::Ref<UnlockablesManager>> unlockers;
  engine::Ref<engine::Button> button;

  void Fields(engine::Archive& a) override;
  void Update() override;

  bool open() const;
};

}  // namespace corvel
