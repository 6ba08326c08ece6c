#include "game/battle/points_tracker.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/log/log.h"
#include "game/progression/save/save_system.h"

namespace corvel::Core {

void PointsTracker::AddPts(int amount) {
  const int64_t sum = static_cast<int64_t>(_pts) + amount;
  SetPts(static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
}

void PointsTracker::SetPts(int value) {
  _pts = value;
  PointsChangedEvent.Invoke(_pts);
}

void PointsTracker::LoadProgressIfNeeded() {
  if (SaveSystem::data) return;
  SaveSystem::Load();
  SetPts(SaveSystem::data ? SaveSystem::data->points : 0);
}

bool PointsTracker::SaveProgress() {
  if (!SaveSystem::data) return false;
  // Leaving the battle must not depend on the disk: whatever goes wrong is logged and the
  // caller carries on.
  try {
    return SaveSystem::SavePoints(_pts);
  } catch (const std::exception& e) {
    engine::Log::Errorf("The progress could not be saved: {}", e.what());
  }
  return false;
}

}  // namespace corvel::Core
