/*
 * Loads the input-actions JSON files under content/input into the asset database, each under its
 * file name without the extension. A file that fails is skipped, so one bad file does not stop the
 * others.
 */
#include "engine/input/input_content.h"

#include <nlohmann/json.hpp>

#include "engine/data/asset_database.h"
#include "engine/data/json_files.h"
#include "engine/input/input_action.h"

namespace engine {

std::vector<std::string> LoadInputContent(const std::filesystem::path& contentDir) {
  std::vector<std::string> errors;
  for (const auto& path : JsonFilesIn(contentDir / "input", false)) {
    std::string file = "input/" + path.filename().string();
    std::string name = path.stem().string();
    // Assets outlive worlds; a second install (another world in the same run) finds them loaded.
    if (Assets().Find<InputActionAsset>(name)) continue;
    nlohmann::json json;
    if (!ReadJsonFile(path, file, json, errors)) continue;
    auto asset = ParseInputActions(json, file, errors);
    // Only a null asset is dropped; one that came back with messages in errors is still
    // registered.
    if (!asset) continue;
    asset->SetName(name);
    if (!Assets().Add<InputActionAsset>(name, std::move(asset))) {
      errors.push_back(file + ": a second input-actions asset named '" + name + "'");
    }
  }
  return errors;
}

}  // namespace engine
