#pragma once

#include "game/core/event.h"

namespace corvel::Core {

// The points total: the currency between runs, kept for the whole process.
class PointsTracker {
 public:
  static int pts() { return _pts; }
  // Stores the total and raises PointsChangedEvent with it.
  static void SetPts(int value);
  // Saturates instead of overflowing: the total comes from a file that may have been tampered with.
  static void AddPts(int amount);

  // A battle started without the title screen (which loads the progress) loads it here and
  // takes its points; with a record loaded already, nothing happens.
  static void LoadProgressIfNeeded();
  // Copies the total into the loaded progress and writes it; a failure is logged and leaves the
  // file as it was. Returns whether the file was written.
  static bool SaveProgress();

  // Raised after every write of the total, with the new total.
  static inline Event<int> PointsChangedEvent;

 private:
  static inline int _pts = 0;
};

}  // namespace corvel::Core
