#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/progression/save/save_data.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace corvel {

class Unlockable;

// The entries of one loadout list (heroes or guns) that can be locked, in the order of their
// flags in the save.
class UnlockablesManager : public engine::Component {
  ENGINE_COMPONENT(UnlockablesManager, engine::Component)
 public:
  std::vector<engine::Ref<Unlockable>> unlockables;
  // The list's buy button and its price label, handed to every entry as the manager wakes.
  engine::Ref<engine::Button> unlockButton;
  engine::Ref<engine::Text> unlockCostTMP;

  void Fields(engine::Archive& a) override;
  void Awake() override;

  // One flag per entry, true where it is not locked.
  UnlockData unlockData() const;
  // Locks or unlocks every entry from the saved flags, fitted to the entries (missing flags are
  // locked ones); a free entry is always unlocked. Then the loadout takes the toggled entry if it
  // is unlocked; otherwise the toggle moves to the first unlocked entry, which the loadout takes.
  void LoadData(const UnlockData& data);

  // The entry whose toggle is on, or null.
  Unlockable* toggled() const;
  // Whether the toggled entry can be played: it is unlocked (a list with none toggled can).
  bool toggledUnlocked() const;
};

}  // namespace corvel
