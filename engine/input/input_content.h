#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Reads every content/input/<Name>.json into an InputActionAsset registered under <Name>.
// Returns the problems found, each naming the file and the place in it.
std::vector<std::string> LoadInputContent(const std::filesystem::path& contentDir);

}  // namespace engine
