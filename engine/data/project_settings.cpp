/*
 * Turns project.json into a ProjectSettings value and writes the layer names straight into the
 * world. An unreadable file or invalid JSON ends the reading at once, while a bad field adds its
 * message and the fields after it are still read.
 */
#include "engine/data/project_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/object/world.h"

namespace engine {

namespace {

// An absent or rejected field leaves its optional empty; only the rejected one adds an error.
void ReadPhysics(const nlohmann::json& physics, const std::string& file,
                 ProjectSettings::Physics& out, std::vector<std::string>& errors) {
  if (!physics.is_object()) {
    errors.push_back(file + ": physics: expects an object of physics settings");
    return;
  }
  if (const auto cell = physics.find("cellSize"); cell != physics.end()) {
    if (cell->is_number() && *cell > 0) {
      out.cellSize = cell->get<float>();
    } else {
      errors.push_back(file + ": physics.cellSize: expects a number above 0");
    }
  }
  if (const auto passes = physics.find("separationPasses"); passes != physics.end()) {
    // The type test refuses 4.0 although its value is in range; 2 and 64 are both accepted.
    if (passes->is_number_integer() && *passes >= 2 && *passes <= 64) {
      out.separationPasses = passes->get<int>();
    } else {
      errors.push_back(file + ": physics.separationPasses: expects a whole number from 2 to 64");
    }
  }
}

}  // namespace

ProjectSettings LoadProjectSettings(World& world, const std::filesystem::path& contentDir,
                                    std::vector<std::string>& errors) {
  ProjectSettings settings;
  std::filesystem::path file = contentDir / "project.json";
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return settings;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back(file.string() + ": not valid JSON (" + e.what() + ")");
    return settings;
  }
  // On a root that is not an object, contains and find simply report nothing, so such a file ends
  // with errors for startScene and layers.
  if (json.contains("startScene") && json["startScene"].is_string()) {
    settings.startScene = json["startScene"].get<std::string>();
  } else {
    errors.push_back(file.string() + ": startScene: expects a scene name");
  }
  if (const auto physics = json.find("physics"); physics != json.end()) {
    ReadPhysics(*physics, file.string(), settings.physics, errors);
  }
  const auto layers = json.find("layers");
  if (layers == json.end() || !layers->is_array() ||
      layers->size() > static_cast<size_t>(LayerTable::kCount)) {
    errors.push_back(file.string() + ": layers: expects a list of at most 32 layer names");
    return settings;
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    const auto& name = (*layers)[i];
    if (!name.is_string()) {
      errors.push_back(file.string() + ": layers[" + std::to_string(i) + "]: expects a text");
      // The index moves on past a bad entry, so with entry 1 refused, entry 2 still names layer 2.
      continue;
    }
    world.layers().SetName(static_cast<int>(i), name.get<std::string>());
  }
  return settings;
}

}  // namespace engine
