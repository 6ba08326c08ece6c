#pragma once

#include <vector>

namespace corvel {

// What a loaded record is fitted to: the sizes of the title screen's lists that take its pieces.
// The file is outside input, so every value is checked against these before anything reads it.
struct SaveLimits {
  static constexpr int kHighestDifficulty = 15;  // "Darkness" levels are 0 .. 15
  static constexpr int kNeverCleared = -1;       // a highest-clear entry of a hero or gun never won
  static constexpr int kNoSelection = -1;        // a rune-tree row with no active rune

  int heroCount = 0;
  int gunCount = 0;
  std::vector<int> runeMaxLevels;    // one per rune, in the rune unlock manager's order
  std::vector<int> swordRowLengths;  // runes in each row of the first tree, top row first
  std::vector<int> shieldRowLengths;
  int achievementCount = 0;  // AchieveType values are 0 .. achievementCount - 1

  // The game as shipped; the title screen passes the counts of its own lists instead.
  static const SaveLimits& Shipped();
};

}  // namespace corvel
