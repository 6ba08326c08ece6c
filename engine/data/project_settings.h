#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// Project-wide settings in content/project.json: the layer table, the first scene and the
// physics grid's cell edge, which suits the game's small, numerous colliders.
struct ProjectSettings {
  std::string startScene;
  std::optional<float> physicsCellSize;  // the engine's default when not given
};

// Reads the settings and names the world's layers; problems go to `errors`.
ProjectSettings LoadProjectSettings(World& world, const std::filesystem::path& contentDir,
                                    std::vector<std::string>& errors);

}  // namespace engine
