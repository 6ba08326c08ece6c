#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/data_folder.h"
#include "tests/support/test_environment.h"

namespace {

std::filesystem::path folder;

// Points the per-user data folder at a fresh temporary folder for the whole test run, so no
// test can touch a real player's save or settings.
class IsolatedDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvel-tests-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    engine::platform::SetDataFolder(folder);
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new IsolatedDataFolder);

}  // namespace

const std::filesystem::path& corvel::testing::IsolatedDataFolder() { return folder; }
