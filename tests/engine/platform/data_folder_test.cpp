/*
 * Checks which data folder is chosen: a path set by the program wins, then an absolute
 * XDG_DATA_HOME, then a place under HOME. The chosen folder is created when asked for. Both the
 * set path and the environment belong to the whole process, so the fixture clears the path before
 * each test and puts the suite's isolated folder back afterwards, while ScopedEnv restores the
 * variables.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include "tests/support/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/engine/platform/temp_folder.h"

using namespace engine::platform;
using engine::platform::testing::TempFolder;
using engine::platform::testing::Write;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string, since the pointer from getenv may not outlast the setenv that follows.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      // Unset and empty are different states, and the tests cover both.
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataFolder({}); }
  void TearDown() override { SetDataFolder(corvel::testing::IsolatedDataFolder()); }
  TempFolder dir;
};

TEST_F(DataFolderTest, DefaultFollowsTheEnvironmentAndIsCreated) {
  struct Case {
    const char* what;
    std::optional<std::string> xdg;
    fs::path expected;  // under the temporary folder, which is also HOME
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", (dir / "xdg").string(), "xdg/corvel"},
      {"XDG_DATA_HOME unset", std::nullopt, ".local/share/corvel"},
      {"XDG_DATA_HOME empty", "", ".local/share/corvel"},
      {"XDG_DATA_HOME relative", "relative/folder", ".local/share/corvel"},
  };
  // HOME points into the temporary folder, so the fallback cases create nothing in the real one.
  ScopedEnv home("HOME", dir.path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    PathResult folder = DataFolder();
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, dir / c.expected);
    EXPECT_TRUE(fs::is_directory(folder.path));
  }
}

TEST_F(DataFolderTest, OverrideWinsAndEmptyRestoresTheDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
  int generation = DataFolderGeneration();
  // None of these levels exist yet; the whole chain has to be created.
  SetDataFolder(dir / "chosen" / "by" / "the" / "app");
  EXPECT_NE(DataFolderGeneration(), generation);
  PathResult folder = DataFolder();
  ASSERT_TRUE(folder.ok()) << folder.error;
  EXPECT_EQ(folder.path, dir / "chosen/by/the/app");
  EXPECT_TRUE(fs::is_directory(folder.path));

  SetDataFolder({});
  EXPECT_EQ(DataFolder().path, dir / "xdg/corvel");
}

TEST_F(DataFolderTest, RelativeOverrideIsFixedAtStart) {
  fs::path before = fs::current_path();
  fs::current_path(dir.path());
  SetDataFolder("relative-data");
  // The working folder is back to normal before the path is asked for, so the check passes only if
  // SetDataFolder itself made the path absolute.
  fs::current_path(before);
  EXPECT_EQ(DataFolder().path, dir / "relative-data");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsNamedInTheError) {
  Write(dir / "plain-file", "x");
  SetDataFolder(dir / "plain-file" / "corvel");
  PathResult folder = DataFolder();
  EXPECT_FALSE(folder.ok());
  EXPECT_EQ(folder.path, dir / "plain-file/corvel");
  EXPECT_NE(folder.error.find((dir / "plain-file/corvel").string()), std::string::npos)
      << folder.error;

  SetDataFolder(dir / "plain-file");  // exists, but is no folder
  folder = DataFolder();
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.error.find("Not a directory"), std::string::npos) << folder.error;

  SetDataFolder({});
  // With neither variable set there is no base for a default, so an error with an empty path is
  // expected.
  ScopedEnv home("HOME", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  folder = DataFolder();
  EXPECT_FALSE(folder.ok());
  EXPECT_TRUE(folder.path.empty());  // never the working folder
}

}  // namespace
