/*
 * Finds content files on disk and turns them into parsed JSON. The two functions share no state: a
 * caller lists a folder and then reads the paths one by one, and a file that cannot be opened or
 * parsed becomes a line in the caller's error list.
 */
#include "engine/data/json_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder,
                                               bool recursive) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // Passing an error code makes a missing or unreadable folder a plain false, not an exception.
  if (!std::filesystem::is_directory(folder, ec)) return files;
  auto take = [&](const std::filesystem::directory_entry& entry) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  };
  if (recursive) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) take(entry);
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) take(entry);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& shownName,
                  nlohmann::json& out, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(shownName + ": cannot be read");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // Assigned only after the parse has succeeded, so out keeps its earlier value on failure.
    out = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back(shownName + ": not valid JSON (" + e.what() + ")");
    return false;
  }
  return true;
}

}  // namespace engine
