#include "engine/input/input_content.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/asset_database.h"
#include "engine/input/input_action.h"

namespace engine {

std::vector<std::string> LoadInputContent(const std::filesystem::path& contentDir) {
  std::vector<std::string> errors;
  std::filesystem::path folder = contentDir / "input";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return errors;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string file = "input/" + path.filename().string();
    std::string name = path.stem().string();
    // Assets outlive worlds; a second install (another world in the same run) finds them loaded.
    if (Assets().Find<InputActionAsset>(name)) continue;
    std::ifstream in(path);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
      errors.push_back(file + ": not valid JSON");
      continue;
    }
    auto asset = ParseInputActions(json, file, errors);
    if (!asset) continue;
    asset->SetName(name);
    if (!Assets().Add<InputActionAsset>(name, std::move(asset))) {
      errors.push_back(file + ": a second input-actions asset named '" + name + "'");
    }
  }
  return errors;
}

}  // namespace engine
