#include "game/progression/save/save_limits.h"

namespace corvel {

namespace {

// Every count of the shipped content lives here and nowhere else in this folder.
constexpr int kShippedHeroes = 7;
constexpr int kShippedGuns = 7;
constexpr int kShippedAchievements = 24;
constexpr int kRuneMaxLevel = 5;
// Runes are listed tree by tree, row by row: the sword tree's 12, then the shield tree's 10. The
// shield tree's last row opens with Second Wind, the one rune that has a single level.
constexpr int kRuneCount = 22;
constexpr int kSecondWindIndex = 20;
constexpr int kSecondWindMaxLevel = 1;

SaveLimits MakeShipped() {
  SaveLimits limits;
  limits.heroCount = kShippedHeroes;
  limits.gunCount = kShippedGuns;
  limits.runeMaxLevels.assign(kRuneCount, kRuneMaxLevel);
  limits.runeMaxLevels[kSecondWindIndex] = kSecondWindMaxLevel;
  limits.swordRowLengths = {3, 3, 3, 3};
  limits.shieldRowLengths = {3, 3, 2, 2};
  limits.achievementCount = kShippedAchievements;
  return limits;
}

}  // namespace

const SaveLimits& SaveLimits::Shipped() {
  static const SaveLimits shipped = MakeShipped();
  return shipped;
}

}  // namespace corvel
