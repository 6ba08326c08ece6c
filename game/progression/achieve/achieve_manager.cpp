/*
 * Keeps finished achievements as two lists of plain values: all that are finished, and those
 * finished by play. UnlockAchievement appends to both, LoadData only to the first, and both skip
 * values already held. While it is the Instance, the manager listens to BeforeSaveEvent and merges
 * the full list into the save data; AchieveSummary reports the second list alone.
 */
#include "game/progression/achieve/achieve_manager.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/progression/achieve/achieve_data.h"
#include "game/progression/save/save_system.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(AchieveManager)

void AchieveManager::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("achieve", achieve);
}

void AchieveManager::Awake() {
  if (Instance && Instance != this) {
    gameObject()->Destroy();
    // Leaving before AddListener keeps a duplicate from ever writing its own list into a save.
    return;
  }
  Instance = this;
  gameObject()->world().DontDestroyOnLoad(gameObject());
  const size_t count = std::size(engine::EnumNames<AchieveType>::names);
  _finish.clear();
  _finish.reserve(count);
  _newlyFinished.clear();
  _newlyFinished.reserve(count);
  SaveSystem::BeforeSaveEvent.AddListener(
      Event<SaveData&>::Listener::Of<&AchieveManager::WriteInto>(this));
}

void AchieveManager::OnDestroy() {
  // A duplicate never became the Instance, so its destruction must not clear the survivor's
  // pointer.
  if (Instance != this) return;
  SaveSystem::BeforeSaveEvent.RemoveListener(
      Event<SaveData&>::Listener::Of<&AchieveManager::WriteInto>(this));
  Instance = nullptr;
}

bool AchieveManager::IsFinish(AchieveType type) const {
  return std::ranges::find(_finish, static_cast<int32_t>(type)) != _finish.end();
}

void AchieveManager::UnlockAchievement(AchieveType type) {
  // A value that came from the save stops here too, so it counts neither as newly finished nor as
  // a change.
  if (IsFinish(type)) return;
  _finish.push_back(static_cast<int32_t>(type));
  _newlyFinished.push_back(static_cast<int32_t>(type));
  isChange = true;
}

void AchieveManager::LoadData(std::span<const int32_t> data) {
  for (int32_t value : data) {
    // Searching the growing list also drops repeats within data: 3, 3 adds a single 3.
    if (std::ranges::find(_finish, value) == _finish.end()) _finish.push_back(value);
  }
}

void AchieveManager::WriteInto(SaveData& data) { data.AddFinished(_finish); }

void AchieveSummary(nlohmann::ordered_json& summary) {
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  if (const AchieveManager* manager = AchieveManager::Instance) {
    for (int32_t value : manager->newlyFinished()) values.push_back(value);
  }
  summary["achievements"] = std::move(values);
}

}  // namespace corvel
