#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace corvel::app::test {

// One headless start of the game binary.
struct GameRun {
  int status = -1;
  std::string output;  // standard output and error
  std::string summaryText;
  nlohmann::ordered_json summary;  // null when none was written or it did not parse
};

// A data folder of its own under the test run's, emptied.
std::filesystem::path FreshDataFolder(const std::string& name);

// Runs `corvel --headless --data-dir DIR --summary DIR/summary.json ARGUMENTS` and waits for it.
GameRun RunGame(const std::filesystem::path& dataDir, const std::string& arguments);

}  // namespace corvel::app::test
