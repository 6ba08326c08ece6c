#pragma once

#include "game/core/event.h"

namespace corvel::Core {

// The points total: the currency between runs, kept for the whole process.
class PointsTracker {
 public:
  static int pts() { return _pts; }
  // Stores the total and raises PointsChangedEvent with it.
  static void SetPts(int value);
  static void AddPts(int amount) { SetPts(_pts + amount); }

  // Raised after every write of the total, with the new total.
  static inline Event<int> PointsChangedEvent;

 private:
  static inline int _pts = 0;
};

}  // namespace corvel::Core
