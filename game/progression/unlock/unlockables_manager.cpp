/*
 * Connects a list of lockable entries with the flags of a save. Awake hands the shared buy button
 * and its label to the entries; LoadData sets the locks from the flags and then settles which
 * entry is the loadout's choice; unlockData reads the locks back in the same order, so an index
 * means the same entry both ways.
 */
#include "game/progression/unlock/unlockables_manager.h"

#include "engine/data/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/progression/unlock/unlockable.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(UnlockablesManager)

void UnlockablesManager::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("unlockables", unlockables);
  a.Field("unlockButton", unlockButton);
  a.Field("unlockCostTMP", unlockCostTMP);
}

void UnlockablesManager::Awake() {
  for (const auto& ref : unlockables) {
    Unlockable* entry = ref.Get();
    if (!entry) continue;
    // An entry authored with its own button or label keeps it.
    if (!entry->unlockButton) entry->unlockButton = unlockButton;
    if (!entry->unlockCostTMP) entry->unlockCostTMP = unlockCostTMP;
  }
}

UnlockData UnlockablesManager::unlockData() const {
  UnlockData data(static_cast<int>(unlockables.size()));
  for (size_t i = 0; i < unlockables.size(); ++i) {
    const Unlockable* entry = unlockables[i].Get();
    // A missing entry still takes its place as a locked flag, so later flags keep their positions.
    data.unlocks[i] = entry && !entry->IsLocked();
  }
  return data;
}

void UnlockablesManager::LoadData(const UnlockData& data) {
  UnlockData fitted = data;
  // With 5 entries and 3 saved flags, the last 2 count as locked; with 7 flags, the extra 2 are
  // dropped.
  fitted.Resize(static_cast<int>(unlockables.size()));
  for (size_t i = 0; i < unlockables.size(); ++i) {
    Unlockable* entry = unlockables[i].Get();
    if (!entry) continue;
    if (fitted.unlocks[i] || entry->free()) {
      entry->Unlock();
    } else {
      entry->Lock();
    }
  }
  // Judged only after the loop, once the saved flags have been applied to the whole list.
  if (Unlockable* shown = toggled(); shown && !shown->IsLocked()) {
    shown->SelectEntry();
    return;
  }
  for (const auto& ref : unlockables) {
    Unlockable* entry = ref.Get();
    if (!entry || entry->IsLocked()) continue;
    // Turning its toggle on selects it and moves the list's highlight and description to it.
    if (engine::Toggle* t = entry->toggle.Get()) t->SetIsOn(true);
    // Called directly as well, for an entry that has no toggle to announce the change.
    entry->SelectEntry();
    return;
  }
}

Unlockable* UnlockablesManager::toggled() const {
  for (const auto& ref : unlockables) {
    Unlockable* entry = ref.Get();
    engine::Toggle* t = entry ? entry->toggle.Get() : nullptr;
    if (t && t->isOn()) return entry;
  }
  return nullptr;
}

bool UnlockablesManager::toggledUnlocked() const {
  const Unlockable* shown = toggled();
  return !shown || !shown->IsLocked();
}

}  // namespace corvel
