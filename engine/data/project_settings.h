#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// Project-wide settings in content/project.json: the layer table, the first scene and the
// physics settings that suit the game's crowds (the engine's defaults where not given).
struct ProjectSettings {
  std::string startScene;
  struct Physics {
    std::optional<float> cellSize;
    std::optional<int> separationPasses;
  } physics;
};

// Reads the settings and names the world's layers; problems go to `errors`.
ProjectSettings LoadProjectSettings(World& world, const std::filesystem::path& contentDir,
                                    std::vector<std::string>& errors);

}  // namespace engine
