#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;

// Project-wide settings in content/project.json: the layer table and the first scene.
struct ProjectSettings {
  std::string startScene;
};

// Reads the settings and names the world's layers; problems go to `errors`.
ProjectSettings LoadProjectSettings(World& world, const std::filesystem::path& contentDir,
                                    std::vector<std::string>& errors);

}  // namespace engine
