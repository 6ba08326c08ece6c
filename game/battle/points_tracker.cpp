#include "game/battle/points_tracker.h"

#include <exception>

#include "engine/log/log.h"
#include "game/progression/save/save_system.h"

namespace corvel::Core {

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
