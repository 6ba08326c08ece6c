#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/progression/save/save_limits.h"

namespace corvel {

// One flag per hero or gun entry of an unlock list, in the list's order; true = unlocked.
struct UnlockData {
  std::vector<bool> unlocks;

  UnlockData() = default;
  explicit UnlockData(int size);
  // Truncated to `count`, or padded with locked entries.
  void Resize(int count);
  bool operator==(const UnlockData&) const = default;
};

// One level per rune of the rune unlock list, in its order.
struct TieredUnlockData {
  std::vector<int32_t> unlocks;

  TieredUnlockData() = default;
  explicit TieredUnlockData(int size);
  // Truncated to `count`, or padded with level 0.
  void Resize(int count);
  bool operator==(const TieredUnlockData&) const = default;
};

// All progress that outlives a run. The fields are written in this order, which is the order of
// the keys in the file. An absent record or array is held as an empty one; every reader treats
// the two alike.
struct SaveData {
  // A save file is a few hundred bytes; anything far larger is refused unread.
  static constexpr size_t kMaxFileBytes = 64 * 1024;
  // The file nests three levels deep; deeper nesting is refused before it is built.
  static constexpr int kMaxNesting = 8;

  int32_t points = 0;
  UnlockData characterUnlocks;
  UnlockData gunUnlocks;
  TieredUnlockData runeUnlocks;
  std::vector<int32_t> swordRuneSelections;   // per row: index of the active rune, or -1
  std::vector<int32_t> shieldRuneSelections;  // the same for the second tree
  int32_t difficultyUnlocked = 0;
  std::vector<int32_t> characterHighestClear;  // per hero index: highest difficulty survived, -1
  std::vector<int32_t> gunHighestClear;        // per gun index, likewise
  std::vector<int32_t> achieveFinish;          // AchieveType values, in the order finished

  // The compact JSON of the file: no whitespace, keys in field order.
  std::string ToJson() const;
  // Reads the file's text into `out`, or returns why it is unusable (not JSON, too large, too
  // deep, a known key holding the wrong kind of value, a number beyond 32 bits); `out` is left
  // untouched then. Missing and unknown keys are no error.
  static std::string FromJson(const std::string& text, SaveData& out);

  // Fits a loaded record to the lists that take it: unlock flags and rune levels to one entry per
  // entry (rune levels into 0 .. their maximum), selections to one per row (an index beyond its
  // row becomes -1), highest clears lengthened to one per hero or gun (never shortened, values in
  // -1 .. 15), difficultyUnlocked into 0 .. 15, unknown and repeated achievements dropped.
  void Normalise(const SaveLimits& limits);

  // A survived run at `difficultyLevel`: the next level unlocks when this one was the highest
  // unlocked (never beyond 15), and the hero's and gun's highest clears rise to it. A negative
  // index names no entry.
  void RecordVictory(int difficultyLevel, int characterIndex, int gunIndex);

  // Appends the achievements not listed yet, keeping the order in which they were finished.
  void AddFinished(std::span<const int32_t> finished);

  bool operator==(const SaveData&) const = default;
};

}  // namespace corvel
