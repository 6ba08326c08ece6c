#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/progression/save/save_system.h"
#include "tests/support/test_environment.h"

namespace corvel::testing {

// The save file in the isolated data folder of the test run.
inline std::filesystem::path SaveFile() { return IsolatedDataFolder() / SaveSystem::kFileName; }

// Forgets the loaded record and removes the save file with its backup and moved-aside copies.
inline void ClearSaveFiles() {
  SaveSystem::data.reset();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(IsolatedDataFolder(), ec)) {
    if (entry.path().filename().string().starts_with(SaveSystem::kFileName)) {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

// The save files in the data folder, sorted, to show what was kept aside or left behind.
inline std::string SaveFileListing() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(IsolatedDataFolder(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(SaveSystem::kFileName)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

// Save text whose `key` holds empty arrays nested `depth` deep.
inline std::string NestedSave(std::string_view key, int depth) {
  return "{\"" + std::string(key) + "\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Save text whose achieveFinish array makes it at least `bytes` long.
inline std::string HugeSave(size_t bytes) {
  std::string text = R"({"achieveFinish":[0)";
  while (text.size() < bytes) text += ",0";
  return text + "]}";
}

}  // namespace corvel::testing
