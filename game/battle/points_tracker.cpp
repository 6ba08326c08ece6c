#include "game/battle/points_tracker.h"

namespace corvel::Core {

void PointsTracker::SetPts(int value) {
  _pts = value;
  PointsChangedEvent.Invoke(_pts);
}

}  // namespace corvel::Core
