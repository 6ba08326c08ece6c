#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Synthesises every content/sounds/<Name>.json ({"type": "SoundEffect", ...} or
// {"type": "Music", ...}, format in engine/input/README.md) into an AudioClip asset named <Name>.
// Returns the problems found, each naming the file and the field.
std::vector<std::string> LoadSoundContent(const std::filesystem::path& contentDir);

}  // namespace engine
