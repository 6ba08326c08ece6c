#pragma once

#include <string>
#include <vector>

namespace engine {

// Loads what the renderer's assets need, in dependency order: the built-in materials, every
// sprite (<contentDir>/sprites) and every animator controller (<contentDir>/animations). Call at
// start-up before data assets and scenes, which refer to these by name. Returns false when any
// file had errors (each appended to errors, naming the file and line).
bool LoadRenderContent(const std::string& contentDir, std::vector<std::string>& errors);

}  // namespace engine
