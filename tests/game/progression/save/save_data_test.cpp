/*
 * Checks the save record without files: its JSON text, the repairs made by Normalise and the
 * progress added by RecordVictory and AddFinished. FromJson either replaces the whole record or
 * leaves it as it was and returns the reason as text. Numbers that parse but do not fit the game's
 * lists are left to Normalise, which pads, cuts or clamps against a SaveLimits. In selections and
 * highest clears -1 stands for none.
 */
#include "game/progression/save/save_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/save/save_limits.h"
#include "tests/game/progression/save/save_files.h"

namespace corvel {
namespace {

using Ints = std::vector<int32_t>;

// Holds something other than the default in every field, so a field lost in writing or reading
// shows up in a comparison.
SaveData FilledRecord() {
  SaveData d;
  d.points = 1250;
  d.characterUnlocks.unlocks = {true, false, true};
  d.gunUnlocks.unlocks = {true};
  d.runeUnlocks.unlocks = {2, 0, 5};
  d.swordRuneSelections = {1, -1};
  d.shieldRuneSelections = {-1};
  d.difficultyUnlocked = 4;
  d.characterHighestClear = {3, -1, 0};
  d.gunHighestClear = {-1};
  d.achieveFinish = {3, 0};
  return d;
}

TEST(SaveDataTest, WritesEveryFieldInOrderWithoutWhitespace) {
  EXPECT_EQ(FilledRecord().ToJson(),
            R"({"points":1250,"characterUnlocks":{"unlocks":[true,false,true]},)"
            R"("gunUnlocks":{"unlocks":[true]},"runeUnlocks":{"unlocks":[2,0,5]},)"
            R"("swordRuneSelections":[1,-1],"shieldRuneSelections":[-1],"difficultyUnlocked":4,)"
            R"("characterHighestClear":[3,-1,0],"gunHighestClear":[-1],"achieveFinish":[3,0]})");
  EXPECT_EQ(SaveData().ToJson(),
            R"({"points":0,"characterUnlocks":{"unlocks":[]},"gunUnlocks":{"unlocks":[]},)"
            R"("runeUnlocks":{"unlocks":[]},"swordRuneSelections":[],"shieldRuneSelections":[],)"
            R"("difficultyUnlocked":0,"characterHighestClear":[],"gunHighestClear":[],)"
            R"("achieveFinish":[]})");
}

TEST(SaveDataTest, ReadsBackWhatItWrote) {
  SaveData read;
  ASSERT_EQ(SaveData::FromJson(FilledRecord().ToJson(), read), "");
  EXPECT_EQ(read, FilledRecord());
}

TEST(SaveDataTest, MissingAndUnknownKeysAreNoError) {
  struct Case {
    const char* text;
    SaveData expected;
  };
  SaveData onlyPoints;
  onlyPoints.points = 250;
  SaveData difficulty;
  difficulty.difficultyUnlocked = 4;
  SaveData nested;
  nested.gunUnlocks.unlocks = {false, true};
  const Case cases[] = {
      {R"({})", SaveData()},
      {R"({"points":250})", onlyPoints},
      {R"({"difficultyUnlocked":4,"version":"2","extra":{"a":[1]}})", difficulty},
      {R"({"characterUnlocks":null,"achieveFinish":null,"points":null})", SaveData()},
      {R"({"characterUnlocks":{},"gunUnlocks":{"unlocks":[false,true]}})", nested},
  };
  for (const Case& c : cases) {
    // Starts filled, so a default in the result proves that a missing or null key resets its field
    // instead of leaving the old value.
    SaveData read = FilledRecord();
    EXPECT_EQ(SaveData::FromJson(c.text, read), "") << c.text;
    EXPECT_EQ(read, c.expected) << c.text;
  }
}

TEST(SaveDataTest, UnusableTextIsRefusedWithTheReasonAndChangesNothing) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // Whole numbers must fit 32 bits signed: 3000000000 lies above 2147483647. Lists are checked
  // element by element, and the reason names the path, as in gunUnlocks.unlocks[1]. The two
  // nesting cases cover one level over the limit and a depth at which unlimited recursion could
  // use up the stack.
  const Case cases[] = {
      {R"({"points":12,"charac)", "not valid JSON"},
      {"", "not valid JSON"},
      {R"([1,2])", "a JSON array instead of an object"},
      {R"({"points":"12"})", R"("points" holds a string instead of a 32-bit whole number)"},
      {R"({"points":1.5})", R"("points" holds the number 1.5 instead of a 32-bit whole number)"},
      {R"({"points":3000000000})", "the number 3000000000 instead of a 32-bit"},
      {R"({"points":-3000000000})", "the number -3000000000 instead of a 32-bit"},
      {R"({"difficultyUnlocked":true})", R"("difficultyUnlocked" holds a boolean)"},
      {R"({"characterUnlocks":[true]})", R"("characterUnlocks" holds an array instead of an obj)"},
      {R"({"gunUnlocks":{"unlocks":[true,1]}})",
       R"("gunUnlocks.unlocks[1]" holds the number 1 instead of true or false)"},
      {R"({"runeUnlocks":{"unlocks":3}})", R"("runeUnlocks.unlocks" holds the number 3 instead)"},
      {R"({"swordRuneSelections":[[0]]})", R"("swordRuneSelections[0]" holds an array)"},
      {R"({"achieveFinish":{"0":1}})", R"("achieveFinish" holds an object instead of an array)"},
      {testing::NestedSave("achieveFinish", SaveData::kMaxNesting + 1),
       "nested more than 8 levels deep"},
      {testing::NestedSave("achieveFinish", 30000), "nested more than 8 levels deep"},
      {testing::HugeSave(SaveData::kMaxFileBytes + 1), "more than a save file can hold"},
  };
  for (const Case& c : cases) {
    // Starts filled as well, to catch fields written before the error was met.
    SaveData read = FilledRecord();
    std::string why = SaveData::FromJson(c.text, read);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text.substr(0, 80) << "\n  " << why;
    EXPECT_EQ(read, FilledRecord()) << c.text.substr(0, 80);
  }
}

// Small numbers make the bounds easy to see. Each rune has its own maximum level, and a selection
// is an index into the row at the same position, so row length 3 allows 0 to 2.
SaveLimits SmallLimits() {
  SaveLimits limits;
  limits.heroCount = 3;
  limits.gunCount = 2;
  limits.runeMaxLevels = {5, 1, 5};
  limits.swordRowLengths = {3, 2};
  limits.shieldRowLengths = {2};
  limits.achievementCount = 24;
  return limits;
}

TEST(SaveDataTest, ShortArraysArePaddedForTheLists) {
  SaveData d;
  d.characterUnlocks.unlocks = {true};
  d.runeUnlocks.unlocks = {2};
  d.swordRuneSelections = {1};
  d.characterHighestClear = {4};
  // Padding differs by list: unlocks get false, rune levels 0, and selections and highest clears
  // -1, because 0 would mean the first entry of a row or a clear of level 0.
  d.Normalise(SmallLimits());
  EXPECT_EQ(d.characterUnlocks.unlocks, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(d.gunUnlocks.unlocks, (std::vector<bool>{false, false}));
  EXPECT_EQ(d.runeUnlocks.unlocks, (Ints{2, 0, 0}));
  EXPECT_EQ(d.swordRuneSelections, (Ints{1, -1}));
  EXPECT_EQ(d.shieldRuneSelections, (Ints{-1}));
  EXPECT_EQ(d.characterHighestClear, (Ints{4, -1, -1}));
  EXPECT_EQ(d.gunHighestClear, (Ints{-1, -1}));
}

TEST(SaveDataTest, LongArraysAreCutExceptTheHighestClears) {
  SaveData d;
  d.characterUnlocks.unlocks = {true, true, true, true, true};
  d.runeUnlocks.unlocks = {1, 1, 1, 1};
  d.swordRuneSelections = {0, 1, 2, 0};
  d.characterHighestClear = {1, 2, 3, 4, 5};
  // Clears past the third hero are kept though the limits hold 3 heroes; the other lists are cut
  // to 3 heroes, 3 runes and 2 sword rows. The sword choices left, 0 and 1, fit rows of 3 and 2.
  d.Normalise(SmallLimits());
  EXPECT_EQ(d.characterUnlocks.unlocks, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(d.runeUnlocks.unlocks, (Ints{1, 1, 1}));
  EXPECT_EQ(d.swordRuneSelections, (Ints{0, 1}));
  EXPECT_EQ(d.characterHighestClear, (Ints{1, 2, 3, 4, 5}));
}

TEST(SaveDataTest, ValuesOutsideWhatTheListsHoldAreBroughtIntoRange) {
  SaveData d;
  d.difficultyUnlocked = 99;
  d.runeUnlocks.unlocks = {9, 3, -2};
  d.swordRuneSelections = {3, 2};  // one past the end of each row
  d.shieldRuneSelections = {-7};
  d.characterHighestClear = {40, -7, 15};
  d.achieveFinish = {3, 0, 3, 24, -1, 0, 23, 99};
  // Rune levels are clamped, 9 to 5, 3 to 1 and -2 to 0, and so are clears, 40 to 15 and -7 to -1.
  // Selections out of range become -1 rather than the nearest entry. Finished achievements outside
  // 0 to 23 and repeats are dropped, and the first of equals keeps its place.
  d.Normalise(SmallLimits());
  EXPECT_EQ(d.difficultyUnlocked, 15);
  EXPECT_EQ(d.runeUnlocks.unlocks, (Ints{5, 1, 0}));
  EXPECT_EQ(d.swordRuneSelections, (Ints{-1, -1}));
  EXPECT_EQ(d.shieldRuneSelections, (Ints{-1}));
  EXPECT_EQ(d.characterHighestClear, (Ints{15, -1, 15}));
  EXPECT_EQ(d.achieveFinish, (Ints{3, 0, 23}));

  d.difficultyUnlocked = -3;
  d.points = -50;
  d.Normalise(SmallLimits());
  EXPECT_EQ(d.difficultyUnlocked, 0);
  EXPECT_EQ(d.points, 0);
}

TEST(SaveDataTest, ANewRecordFitsTheShippedGameAsAFirstLaunch) {
  SaveData d;
  d.Normalise(SaveLimits::Shipped());
  EXPECT_EQ(d.points, 0);
  // The shipped game holds 7 heroes, 7 guns, 22 runes and 4 rows each for sword and shield.
  EXPECT_EQ(d.characterUnlocks.unlocks, std::vector<bool>(7, false));
  EXPECT_EQ(d.gunUnlocks.unlocks, std::vector<bool>(7, false));
  EXPECT_EQ(d.runeUnlocks.unlocks, Ints(22, 0));
  EXPECT_EQ(d.swordRuneSelections, Ints(4, -1));
  EXPECT_EQ(d.shieldRuneSelections, Ints(4, -1));
  EXPECT_EQ(d.difficultyUnlocked, 0);
  EXPECT_EQ(d.characterHighestClear, Ints(7, -1));
  EXPECT_EQ(d.gunHighestClear, Ints(7, -1));
  EXPECT_TRUE(d.achieveFinish.empty());
}

TEST(SaveDataTest, AVictoryUnlocksTheNextDifficultyOnlyFromTheHighest) {
  struct Case {
    int unlocked, level, clearBefore;
    int unlockedAfter, clearAfter;
  };
  const Case cases[] = {
      {3, 3, -1, 4, 3},      // the highest unlocked level cleared: the next one opens
      {15, 15, 15, 15, 15},  // nothing above 15
      {0, 0, -1, 1, 0},      // a hero never cleared before gets 0
      {5, 3, 4, 5, 4},       // a lower level neither unlocks nor lowers the record
      {14, 14, 2, 15, 14},
  };
  for (const Case& c : cases) {
    SaveData d;
    d.difficultyUnlocked = c.unlocked;
    // Hero 1 and gun 0 win below; the -1 in front belongs to hero 0 and must stay.
    d.characterHighestClear = {-1, c.clearBefore};
    d.gunHighestClear = {c.clearBefore};
    d.RecordVictory(c.level, 1, 0);
    EXPECT_EQ(d.difficultyUnlocked, c.unlockedAfter) << c.unlocked << " " << c.level;
    EXPECT_EQ(d.characterHighestClear, (Ints{-1, c.clearAfter})) << c.level;
    EXPECT_EQ(d.gunHighestClear, (Ints{c.clearAfter})) << c.level;
  }
}

TEST(SaveDataTest, AVictoryWithAHeroBeyondTheRecordLengthensIt) {
  SaveData d;
  // Hero 2 on an empty list needs three entries, and the two before it are filled with -1. Gun -1
  // records nothing, so that list stays empty.
  d.RecordVictory(2, 2, -1);
  EXPECT_EQ(d.characterHighestClear, (Ints{-1, -1, 2}));
  EXPECT_TRUE(d.gunHighestClear.empty());
}

TEST(SaveDataTest, FinishedAchievementsAreAddedOnceInTheOrderFinished) {
  SaveData d;
  d.achieveFinish = {3, 0};
  const Ints run = {0, 5, 5, 1};
  // 0 is in the record already and 5 comes twice in the run, so the first call adds 5 and 1 and
  // the second adds nothing.
  d.AddFinished(run);
  d.AddFinished(run);
  EXPECT_EQ(d.achieveFinish, (Ints{3, 0, 5, 1}));
}

}  // namespace
}  // namespace corvel
