/*
 * Checks SaveSystem against real files: loading, saving, backups, files that cannot be used and
 * the saves made by a battle. Load puts a record into the static SaveSystem::data, tests change it
 * there, and Save writes it while the previous file becomes the backup. When the main file cannot
 * be used, Load moves it aside and tries the backup, then falls back to a new normalised record.
 * Record and files outlive a test, so both are cleared before and after it.
 */
#include "game/progression/save/save_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/progression/save/save_files.h"

namespace corvel {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::platform::BackupPath;
using engine::platform::testing::Read;
using engine::platform::testing::Write;
using Ints = std::vector<int32_t>;

using testing::SaveFileListing;

// Every test starts without a record and with no save files in the isolated data folder.
class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() { testing::ClearSaveFiles(); }
  static fs::path file() { return testing::SaveFile(); }
  static std::string Listing() { return SaveFileListing(); }

  // Loads and saves a record holding `points`, so the file and its backup can be told apart.
  static void SaveWithPoints(int points) {
    // Load comes first, because Save refuses to write without a record. ASSERT leaves just this
    // helper, so a failed save is recorded but the calling test goes on.
    if (!SaveSystem::data) SaveSystem::Load();
    SaveSystem::data->points = points;
    ASSERT_TRUE(SaveSystem::Save());
  }
};

TEST_F(SaveSystemTest, TheFileIsGamedataJsonInTheDataFolder) {
  EXPECT_EQ(SaveSystem::FilePath(), file());
}

TEST_F(SaveSystemTest, FirstLaunchGivesANewRecordQuietly) {
  engine::LogCapture capture;
  SaveSystem::Load();
  ASSERT_TRUE(SaveSystem::data);
  SaveData expected;
  expected.Normalise(SaveLimits::Shipped());
  EXPECT_EQ(*SaveSystem::data, expected);
  EXPECT_TRUE(capture.Lines().empty());
  // Load by itself creates no file; the first one appears with a save.
  EXPECT_EQ(Listing(), "");
}

TEST_F(SaveSystemTest, SavedProgressLoadsBackAndTheOldFileBecomesTheBackup) {
  SaveWithPoints(10);
  // Kept as text, to show that the backup is the earlier file byte for byte.
  std::string first = Read(file());
  SaveSystem::data->achieveFinish = {3, 0};
  SaveSystem::data->difficultyUnlocked = 2;
  SaveWithPoints(20);
  EXPECT_EQ(Read(file()), SaveSystem::data->ToJson());
  EXPECT_EQ(Read(BackupPath(file())), first);
  SaveData saved = *SaveSystem::data;

  SaveSystem::Load();
  EXPECT_EQ(*SaveSystem::data, saved);
  EXPECT_EQ(Listing(), "gamedata.json gamedata.json.bak");
}

TEST_F(SaveSystemTest, AFileWithOnlyPointsLoadsThemAndTheNextSaveWritesEveryEntry) {
  Write(file(), R"({"points":340,"characterUnlocks":{"unlocks":[true,true]}})");
  SaveSystem::Load();
  EXPECT_EQ(SaveSystem::data->points, 340);
  // Two entries come from the file and five are added to reach the 7 shipped heroes; the save
  // below writes them out.
  EXPECT_EQ(SaveSystem::data->characterUnlocks.unlocks,
            (std::vector<bool>{true, true, false, false, false, false, false}));
  ASSERT_TRUE(SaveSystem::Save());
  EXPECT_NE(Read(file()).find(R"("characterUnlocks":{"unlocks":[true,true,false,false,false,)"
                              R"(false,false]})"),
            std::string::npos)
      << Read(file());
}

TEST_F(SaveSystemTest, RepeatedAchievementsAreKeptOnceOverManyVisits) {
  Write(file(), R"({"achieveFinish":[3,0,3,0]})");
  for (int visit = 0; visit < 3; ++visit) {
    SaveSystem::Load();
    // The repeats in the file go at Load, and 0 and 3 are finished already, so the list must stay
    // at two entries after three rounds.
    ASSERT_TRUE(SaveSystem::SavePoints(0, Ints{0, 3}));
  }
  EXPECT_EQ(SaveSystem::data->achieveFinish, (Ints{3, 0}));
  EXPECT_NE(Read(file()).find(R"("achieveFinish":[3,0]})"), std::string::npos) << Read(file());
}

// Files nobody should be able to make the game choke on: each is kept aside, byte for byte, and
// the backup is used.
TEST_F(SaveSystemTest, AnUnusableFileIsKeptAsideAndTheBackupIsUsed) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"cut off", R"({"points":77,"gunUnl)"},
      {"not an object", "[]"},
      {"wrong type", R"({"points":"lots"})"},
      {"wrong element type", R"({"achieveFinish":[1,"2"]})"},
      {"beyond 32 bits", R"({"difficultyUnlocked":99999999999})"},
      {"deep nesting", testing::NestedSave("points", 20000)},
      {"huge array", testing::HugeSave(2u << 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is emptied for each case, so the moved file gets number 1 again.
    Reset();
    SaveWithPoints(10);
    SaveWithPoints(20);  // the backup holds 10
    Write(file(), c.text);
    SaveSystem::data.reset();

    engine::LogCapture capture;
    SaveSystem::Load();
    ASSERT_TRUE(SaveSystem::data);
    EXPECT_EQ(SaveSystem::data->points, 10);
    EXPECT_EQ(Read(file().string() + ".corrupt-1"), c.text);
    // The unusable file was moved, not copied, and Load wrote no new main file; the backup stays
    // in place.
    EXPECT_EQ(Listing(), "gamedata.json.bak gamedata.json.corrupt-1");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "moved it to"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "restored from its backup"));
  }
}

TEST_F(SaveSystemTest, WithoutAUsableCopyANewRecordIsUsedAndEarlierCopiesAreNeverReplaced) {
  Write(file(), "first bad");
  Write(BackupPath(file()), R"({"points":true})");
  engine::LogCapture capture;
  // Neither copy can be used: the main file is not JSON and the backup holds a boolean for points.
  // Both are moved aside under their own names.
  SaveSystem::Load();
  SaveData fresh;
  fresh.Normalise(SaveLimits::Shipped());
  EXPECT_EQ(*SaveSystem::data, fresh);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "starting from defaults"));

  Write(file(), "second bad");
  SaveSystem::Load();
  EXPECT_EQ(*SaveSystem::data, fresh);
  EXPECT_EQ(Read(file().string() + ".corrupt-1"), "first bad");
  EXPECT_EQ(Read(BackupPath(file()).string() + ".corrupt-1"), R"({"points":true})");
  // Number 1 was taken by the first bad file, so the second gets 2 and the first keeps its
  // content.
  EXPECT_EQ(Read(file().string() + ".corrupt-2"), "second bad");
}

TEST_F(SaveSystemTest, LoadedValuesAreCheckedAgainstTheLists) {
  Write(file(), R"({"difficultyUnlocked":40,"runeUnlocks":{"unlocks":[9,-4]},)"
                R"("swordRuneSelections":[2,3,0,1,2,1],"achieveFinish":[5,77,-2,5]})");
  SaveSystem::Load();
  const SaveData& d = *SaveSystem::data;
  EXPECT_EQ(d.difficultyUnlocked, 15);
  EXPECT_EQ(d.runeUnlocks.unlocks[0], 5);
  EXPECT_EQ(d.runeUnlocks.unlocks[1], 0);
  // Six choices are cut to the 4 sword rows; 3 lies past the end of the second row and becomes -1.
  EXPECT_EQ(d.swordRuneSelections, (Ints{2, -1, 0, 1}));
  // 77 and -2 name no achievement, and the second 5 is a repeat.
  EXPECT_EQ(d.achieveFinish, (Ints{5}));
}

// Runs `fn` with files limited to `bytes`, the way a full disk cuts a write off half-way.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& fn) {
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  // The hard limit is left alone, so the soft one can be raised again afterwards.
  rlimit limited = saved;
  limited.rlim_cur = bytes;
  // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error instead.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limited);
  fn();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
}

TEST_F(SaveSystemTest, AWriteCutOffHalfWayLeavesTheOldFileAndIsLogged) {
  SaveWithPoints(10);
  SaveWithPoints(20);
  std::string good = Read(file());
  std::string backup = Read(BackupPath(file()));
  SaveSystem::data->points = 999;

  engine::LogCapture capture;
  bool saved = true;
  // Even an empty record's text is longer than 32 bytes, so the write stops part of the way. The
  // limit covers the whole process, so just the save runs under it and the checks wait until it is
  // lifted.
  WithFileSizeLimit(32, [&] { saved = SaveSystem::Save(); });
  EXPECT_FALSE(saved);
  EXPECT_TRUE(capture.Contains(
      LogLevel::Error, "The progress was not saved: cannot write '" + file().string() + "'"));
  EXPECT_EQ(Read(file()), good);
  EXPECT_EQ(Read(BackupPath(file())), backup);
  EXPECT_EQ(Listing(), "gamedata.json gamedata.json.bak");

  // The record is still in memory, so the next save that can write keeps it.
  ASSERT_TRUE(SaveSystem::Save());
  SaveSystem::Load();
  EXPECT_EQ(SaveSystem::data->points, 999);
}

TEST_F(SaveSystemTest, SavingBeforeAnyLoadWritesNothing) {
  engine::LogCapture capture;
  EXPECT_FALSE(SaveSystem::Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "SaveSystem.Save: no progress is loaded"));
  EXPECT_FALSE(SaveSystem::SavePoints(500, Ints{0}));
  // Save logged the one error; SavePoints fails without adding another.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_EQ(Listing(), "");
}

TEST_F(SaveSystemTest, TheBattleEndSaveWritesPointsVictoryAndTheRunsAchievements) {
  Write(file(), R"({"points":100,"achieveFinish":[3]})");
  SaveSystem::Load();
  SaveSystem::data->RecordVictory(0, 2, 1);
  // 580 replaces the 100 in the file instead of being added to it. Clearing level 0 with hero 2
  // and gun 1 sets those two entries to 0 and opens difficulty 1; achievement 3 is known already.
  ASSERT_TRUE(SaveSystem::SavePoints(580, Ints{3, 0, 6}));

  SaveSystem::Load();
  const SaveData& d = *SaveSystem::data;
  EXPECT_EQ(d.points, 580);
  EXPECT_EQ(d.achieveFinish, (Ints{3, 0, 6}));
  EXPECT_EQ(d.difficultyUnlocked, 1);
  EXPECT_EQ(d.characterHighestClear, (Ints{-1, -1, 0, -1, -1, -1, -1}));
  EXPECT_EQ(d.gunHighestClear, (Ints{-1, 0, -1, -1, -1, -1, -1}));
}

// Stands in for a title-screen list that owns a piece of the progress.
struct PointsOwner {
  int32_t pts = 0;
  void Fill(SaveData& d) { d.points = pts; }
};

TEST_F(SaveSystemTest, OwnersFillTheRecordBeforeEverySave) {
  PointsOwner owner{.pts = 75};
  auto listener = Event<SaveData&>::Listener::Of<&PointsOwner::Fill>(&owner);
  SaveSystem::BeforeSaveEvent.AddListener(listener);
  SaveSystem::Load();
  bool saved = SaveSystem::Save();
  // The event is static and holds a pointer to the local owner, so the listener goes before ASSERT
  // can leave the test.
  SaveSystem::BeforeSaveEvent.RemoveListener(listener);
  ASSERT_TRUE(saved);
  SaveSystem::Load();
  EXPECT_EQ(SaveSystem::data->points, 75);
}

// A change made since the last save (as a purchase would be) reaches the file when the game quits
// or goes to the background, where a phone may end it without a word.
TEST_F(SaveSystemTest, QuittingOrLeavingForTheBackgroundSavesTheProgressInMemory) {
  for (bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "quit" : "background");
    testing::ClearSaveFiles();
    SaveSystem::data.reset();
    SaveSystem::Load();
    {
      Core::test::BattleWorld battle;
      battle.Frames();
      ASSERT_TRUE(SaveSystem::data);
      SaveSystem::data->gunUnlocks.unlocks[3] = true;
      if (quit) {
        // Quit gets another frame to take effect, while the pause notice below is given none and
        // must save before it returns.
        battle.world.Quit();
        battle.Frames();
      } else {
        battle.world.NotifyApplicationPause(true);
      }
      // Dropped before the battle is torn down, so teardown has no record to save and the unlock
      // found below must have been written by the quit or the pause.
      SaveSystem::data.reset();
    }
    SaveSystem::Load();
    EXPECT_TRUE(SaveSystem::data->gunUnlocks.unlocks[3]);
  }
}

}  // namespace
}  // namespace corvel
