/*
 * Drives atomic writes, backups, setting bad files aside and recovery against real files, with
 * each test or table case working in its own temporary folder. Contents are checked along with the
 * folder's listing, so a stray temporary or a wrongly named file shows up. Failures are brought on
 * for real, by a size limit or by something in the path's way, and the error texts are searched
 * for the path or the system's reason.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "tests/engine/platform/temp_folder.h"

using namespace engine::platform;
using engine::platform::testing::Listing;
using engine::platform::testing::Read;
using engine::platform::testing::TempFolder;
using engine::platform::testing::Write;
namespace fs = std::filesystem;

namespace {

TEST(AtomicFileTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  TempFolder dir;
  fs::path file = dir / "gamedata.json";
  ASSERT_TRUE(WriteFileAtomic(file, "a much longer first version").ok());
  // The second text is shorter than the first: writing over the old bytes without cutting the file
  // would read back as "shorth longer first version".
  ASSERT_TRUE(WriteFileAtomic(file, "short").ok());
  EXPECT_EQ(Read(file), "short");
  ASSERT_TRUE(WriteFileAtomic(file, "").ok());
  TextResult read = ReadTextFile(file);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.text, "");
  EXPECT_EQ(Listing(dir.path()), "gamedata.json");
}

TEST(AtomicFileTest, ReadingAMissingFileSaysSoAndNamesIt) {
  TempFolder dir;
  TextResult read = ReadTextFile(dir / "absent.json");
  EXPECT_FALSE(read.ok());
  EXPECT_TRUE(read.missing);
  EXPECT_NE(read.error.find((dir / "absent.json").string()), std::string::npos) << read.error;

  // A folder exists but can't be read as text, so it is an error with `missing` false; callers can
  // tell it from a file that was never there.
  read = ReadTextFile(dir.path());
  EXPECT_FALSE(read.missing);
  EXPECT_NE(read.error.find("Is a directory"), std::string::npos) << read.error;
}

// Runs `write` with files limited to `bytes`, the way a full disk makes a write fail midway.
FileResult WithFileSizeLimit(rlim_t bytes, const std::function<FileResult()>& write) {
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  // Only the soft limit drops; the hard one stays, so an unprivileged process may raise it again
  // afterwards.
  limited.rlim_cur = bytes;
  // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with EFBIG instead, so this must come before the limit is lowered.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limited);
  FileResult result = write();
  // The limit holds for the whole process, so it is lifted before anything else writes, and before
  // the signal gets its old handling back.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  return result;
}

TEST(AtomicFileTest, WriteFailingMidwayKeepsTheOldFileAndItsBackup) {
  TempFolder dir;
  fs::path file = dir / "gamedata.json";
  Write(file, "old");
  Write(BackupPath(file), "older");
  // Only 16 of the 4096 bytes can fit, so the write breaks off partway. Neither the target nor the
  // backup may have changed by then, even though a backup was asked for.
  FileResult result = WithFileSizeLimit(
      16, [&] { return WriteFileAtomic(file, std::string(4096, 'x'), {.keepBackup = true}); });
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
  EXPECT_EQ(Read(file), "old");
  EXPECT_EQ(Read(BackupPath(file)), "older");
  EXPECT_EQ(Listing(dir.path()), "gamedata.json gamedata.json.bak");
}

TEST(AtomicFileTest, WriteThatCannotStartOrFinishReportsPathAndReason) {
  struct Case {
    const char* what;
    std::function<fs::path(const TempFolder&)> setUp;  // returns the path to write
    const char* reason;
    const char* leftOver;  // folder listing afterwards
  };
  const Case cases[] = {
      {"folder is a file",
       [](const TempFolder& dir) {
         Write(dir / "blocker", "x");
         return dir / "blocker" / "preferences.json";
       },
       "Not a directory", "blocker"},
      {"target is a folder",
       [](const TempFolder& dir) {
         fs::create_directory(dir / "preferences.json");
         Write(dir / "preferences.json" / "inside", "x");
         return dir / "preferences.json";
       },
       "Is a directory", "preferences.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    fs::path target = c.setUp(dir);
    FileResult result = WriteFileAtomic(target, "new");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(Listing(dir.path()), c.leftOver);
  }
}

TEST(AtomicFileTest, BackupHoldsThePreviousVersion) {
  TempFolder dir;
  fs::path file = dir / "gamedata.json";
  ASSERT_TRUE(WriteFileAtomic(file, "v1", {.keepBackup = true}).ok());
  EXPECT_FALSE(fs::exists(BackupPath(file)));  // nothing to keep yet
  ASSERT_TRUE(WriteFileAtomic(file, "v2", {.keepBackup = true}).ok());
  // The backup is one version deep: this write puts v2 over the v1 kept by the write before.
  ASSERT_TRUE(WriteFileAtomic(file, "v3", {.keepBackup = true}).ok());
  EXPECT_EQ(Read(file), "v3");
  EXPECT_EQ(Read(BackupPath(file)), "v2");
  ASSERT_TRUE(WriteFileAtomic(file, "v4").ok());
  EXPECT_EQ(Read(BackupPath(file)), "v2");  // writes without the option leave it alone
}

TEST(AtomicFileTest, MoveAsideNeverOverwritesEarlierCopies) {
  TempFolder dir;
  fs::path file = dir / "gamedata.json";
  // Number 1 is taken, so the next copy must get 2.
  Write(dir / "gamedata.json.corrupt-1", "first bad");
  Write(file, "second bad");
  PathResult moved = MoveAside(file);
  ASSERT_TRUE(moved.ok()) << moved.error;
  EXPECT_EQ(moved.path, dir / "gamedata.json.corrupt-2");
  EXPECT_EQ(Read(moved.path), "second bad");
  EXPECT_EQ(Read(dir / "gamedata.json.corrupt-1"), "first bad");
  EXPECT_FALSE(fs::exists(file));

  PathResult again = MoveAside(file);
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.error.find(file.string()), std::string::npos) << again.error;
}

TEST(AtomicFileTest, LoadRecoverableFallsBackToTheBackup) {
  struct Case {
    const char* what;
    const char* main;  // nullptr: no file
    const char* backup;
    LoadSource source;
    const char* accepted;
    const char* listing;
  };
  // A rejected file is renamed, not deleted, and an accepted backup stays under its own name: "bad
  // file" ends with f.bak and f.corrupt-1, and no new f.
  const Case cases[] = {
      {"good file", "good 1", "good 0", LoadSource::File, "good 1", "f f.bak"},
      {"bad file", "bad", "good 0", LoadSource::Backup, "good 0", "f.bak f.corrupt-1"},
      {"missing file", nullptr, "good 0", LoadSource::Backup, "good 0", "f.bak"},
      {"both bad", "bad", "bad too", LoadSource::None, "", "f.bak.corrupt-1 f.corrupt-1"},
      {"nothing", nullptr, nullptr, LoadSource::None, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    if (c.main) Write(dir / "f", c.main);
    if (c.backup) Write(dir / "f.bak", c.backup);
    std::string accepted;
    engine::LogCapture capture;
    // The callback judges each text: an empty return accepts it, anything else is the reason for
    // refusal. `rfind` from position 0 can match only at the start, so "bad too" fails and "good
    // 0" passes.
    LoadSource source = LoadRecoverable(dir / "f", [&](const std::string& text) {
      if (text.rfind("good", 0) != 0) return std::string("not good");
      accepted = text;
      return std::string();
    });
    EXPECT_EQ(source, c.source);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(Listing(dir.path()), c.listing);
    // The warning about the main file is due only when it exists and is refused; a missing one
    // must not be called unusable.
    bool rejected = c.main && std::string(c.main) == "bad";
    EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, (dir / "f").string() + "' is unusable"),
              rejected);
  }
}

}  // namespace
