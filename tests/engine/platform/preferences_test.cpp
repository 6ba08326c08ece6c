/*
 * Runs the preference store against real files in temporary folders. Values go in through the Set
 * calls and Save, and a second store built on the same path shows what really reached the disk.
 * Damaged and unwritable files are judged by captured log lines and folder listings. Later tests
 * use the shared store, which follows the process-wide data folder, so they point that folder at
 * their own and put the isolated one back at the end. The auto-save tests step a world by hand
 * with a made-up clock.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include "tests/support/test_environment.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "tests/engine/platform/temp_folder.h"

using namespace engine;
using engine::platform::BackupPath;
using engine::platform::SetDataFolder;
using engine::platform::testing::Listing;
using engine::platform::testing::Read;
using engine::platform::testing::TempFolder;
using engine::platform::testing::Write;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir / Preferences::kFileName; }
  TempFolder dir;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReloadWithTheirTypes) {
  {
    Preferences prefs(File());
    prefs.SetInt("Language", 7);
    // INT_MIN is the edge case: its magnitude does not fit in an int, so reading the digits first
    // and negating afterwards would overflow.
    prefs.SetInt("Lowest", INT_MIN);
    // 0.1f has no exact binary form, so the exact comparison after the reload passes only if
    // enough digits were written to give back the same float.
    prefs.SetFloat("MusicVolume", 0.1f);
    prefs.SetFloat("Whole", 1.0f);
    // The quotes need escaping in JSON, and the last three bytes are one UTF-8 character; both
    // must come back byte for byte.
    prefs.SetString("_creat_time_", "2024-05-01 \"12:00\" \xe4\xb8\xad");
    ASSERT_TRUE(prefs.Save());
  }
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("Language"), 7);
  EXPECT_EQ(prefs.GetInt("Lowest"), INT_MIN);
  EXPECT_EQ(prefs.GetFloat("MusicVolume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("Whole"), 1.0f);
  EXPECT_EQ(prefs.GetInt("Whole", -1), -1);  // a whole float stays a float
  EXPECT_EQ(prefs.GetString("_creat_time_"), "2024-05-01 \"12:00\" \xe4\xb8\xad");
  EXPECT_FALSE(prefs.dirty());
}

TEST_F(PreferencesTest, GetOfAnotherTypeGivesTheDefault) {
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("Fullscreen", 1), 1);  // absent
  prefs.SetInt("Fullscreen", 0);
  // A stored 0 is not converted to 0.0f. The default of 0.5f differs from it, so a silent
  // conversion would show.
  EXPECT_EQ(prefs.GetFloat("Fullscreen", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("Fullscreen", "none"), "none");
  EXPECT_TRUE(prefs.HasKey("Fullscreen"));
  prefs.SetString("Fullscreen", "yes");  // a Set replaces the type
  EXPECT_EQ(prefs.GetInt("Fullscreen", 9), 9);
  EXPECT_EQ(prefs.GetString("Fullscreen"), "yes");
}

TEST_F(PreferencesTest, OnlyRealChangesNeedSaving) {
  Preferences prefs(File());
  EXPECT_FALSE(prefs.dirty());
  prefs.SetFloat("SFXVolume", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetFloat("SFXVolume", 1);  // written back unchanged, as the audio manager does
  prefs.DeleteKey("never-set");
  EXPECT_FALSE(prefs.dirty());
  prefs.SetInt("SFXVolume", 1);  // same number, other type
  EXPECT_TRUE(prefs.dirty());
  prefs.DeleteKey("SFXVolume");
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(Preferences(File()).HasKey("SFXVolume"));
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
  Preferences prefs(File());
  LogCapture capture;
  // JSON has no way to write NaN or infinity, so the value is turned away when it is set, with one
  // error for each call.
  prefs.SetFloat("MusicVolume", NAN);
  prefs.SetFloat("MusicVolume", INFINITY);
  EXPECT_FALSE(prefs.HasKey("MusicVolume"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"MusicVolume\""));
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndDefaultsUsed) {
  // The first two texts do not parse at all. The next five parse but have the wrong shape or value
  // type. The last two are numbers out of range: 3000000000 is above INT_MAX (2147483647), and
  // 1e39 is above the largest float, about 3.4e38.
  const char* contents[] = {
      "",
      "{\"Language\": 3",
      "[1, 2]",
      "{\"Language\": true}",
      "{\"Language\": null}",
      "{\"Language\": [3]}",
      "{\"Language\": {\"value\": 3}}",
      "{\"Language\": 3000000000}",
      "{\"MusicVolume\": 1e39}",
  };
  for (const char* text : contents) {
    SCOPED_TRACE(text);
    // A folder for each text lets every case expect the suffix 1 and a listing with a single file.
    TempFolder own;
    fs::path file = own / Preferences::kFileName;
    Write(file, text);
    LogCapture capture;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("Language"));
    EXPECT_EQ(prefs.GetInt("Language", 2), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, file.string()));
    EXPECT_EQ(Read(own / "preferences.json.corrupt-1"), text);
    EXPECT_EQ(Listing(own.path()), "preferences.json.corrupt-1");

    prefs.SetInt("Language", 4);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetInt("Language"), 4);
    EXPECT_EQ(Read(own / "preferences.json.corrupt-1"), text);
  }
}

TEST_F(PreferencesTest, CorruptFileFallsBackToTheBackup) {
  {
    Preferences prefs(File());
    prefs.SetInt("Language", 1);
    ASSERT_TRUE(prefs.Save());
    // The second save turns the first file into the backup: the main file now holds 5 and the
    // backup 1. That is why 1 comes back once the main file is damaged.
    prefs.SetInt("Language", 5);
    ASSERT_TRUE(prefs.Save());
  }
  Write(File(), "{\"Language\": ");
  LogCapture capture;
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("Language"), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "backup"));
  EXPECT_TRUE(prefs.dirty());  // so the next save puts the main file back
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(File()).GetInt("Language"), 1);
  EXPECT_EQ(Listing(dir.path()),
            "preferences.json preferences.json.bak preferences.json.corrupt-1");
}

TEST_F(PreferencesTest, FailedSaveKeepsChangesPending) {
  // A plain file stands where the save needs a folder. Unlike removed permissions, this stops the
  // write even when the tests run as root.
  Write(dir / "blocker", "x");
  LogCapture capture;
  Preferences prefs(dir / "blocker" / Preferences::kFileName);
  EXPECT_TRUE(capture.Lines().empty());  // a file that cannot exist is simply missing
  prefs.SetInt("CameraShake", 0);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(prefs.dirty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, (dir / "blocker").string()));
  EXPECT_EQ(Read(dir / "blocker"), "x");
}

TEST_F(PreferencesTest, SharedStoreFollowsTheDataFolder) {
  TempFolder other;
  SetDataFolder(dir.path());
  Preferences::Shared().SetInt("FixedJoystick", 1);
  // The test never calls Save, so the value found in the first folder below was written as part of
  // the switch.
  SetDataFolder(other.path());
  EXPECT_FALSE(Preferences::Shared().HasKey("FixedJoystick"));
  EXPECT_EQ(Preferences::Shared().file(), other / Preferences::kFileName);
  EXPECT_EQ(Preferences(File()).GetInt("FixedJoystick"), 1);  // saved before the switch
  SetDataFolder(corvel::testing::IsolatedDataFolder());
}

class PreferencesAutoSaveTest : public PreferencesTest {
 protected:
  void SetUp() override { SetDataFolder(dir.path()); }
  // TearDown runs before the fixture's members are destroyed, so the shared store leaves this
  // folder while it still exists.
  void TearDown() override { SetDataFolder(corvel::testing::IsolatedDataFolder()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock carries on from one call to the next, so ten frames make one second over the
      // whole test.
      now += 0.1;
      world.RunFrame(0.1f, now);
    }
  }
  World world;
  double now = 0;
};

TEST_F(PreferencesAutoSaveTest, ChangesAreWrittenAtTheEndOfTheFrameAtMostOncePerSecond) {
  world.AddSystem(std::make_unique<PreferencesAutoSave>(1.0));
  Preferences::Shared().SetInt("ResolutionIndex", 1);
  Frames(1);
  EXPECT_EQ(Preferences(File()).GetInt("ResolutionIndex"), 1);
  Preferences::Shared().SetInt("ResolutionIndex", 2);
  // The first save came at 0.1 s. These frames end at 0.4 s, inside the one-second gap, so the
  // file still holds 1; the eight after them reach 1.2 s, past the 1.1 s at which saving is
  // allowed again.
  Frames(3);
  EXPECT_EQ(Preferences(File()).GetInt("ResolutionIndex"), 1);
  Frames(8);
  EXPECT_EQ(Preferences(File()).GetInt("ResolutionIndex"), 2);
  EXPECT_FALSE(Preferences::Shared().dirty());
}

TEST_F(PreferencesAutoSaveTest, FailingSaveIsRetriedOnlyAfterTheNextChange) {
  world.AddSystem(std::make_unique<PreferencesAutoSave>(1.0));
  Preferences::Shared().SetInt("Login_First", 0);
  // Swapping the folder for a file of the same name makes saving fail. Forty frames are 4 s, room
  // for several tries at one per second, so a single error shows that the failed save was not
  // repeated.
  fs::remove_all(dir.path());
  Write(dir.path(), "the data folder is now a file");
  LogCapture capture;
  Frames(40);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  Preferences::Shared().SetInt("Login_First", 1);
  Frames(40);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(Preferences::Shared().dirty());
  // Leave the shared store clean, so no later test inherits a pending save.
  fs::remove(dir.path());
  fs::create_directory(dir.path());
  EXPECT_TRUE(Preferences::Shared().Save());
}

}  // namespace
