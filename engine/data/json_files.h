#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The .json files in a folder (and below it when recursive), sorted, so that loading order never
// depends on the file system. A missing folder has none.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder, bool recursive);

// Reads and parses one file; on failure appends "<shownName>: why" to errors and returns false.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& shownName,
                  nlohmann::json& out, std::vector<std::string>& errors);

}  // namespace engine
