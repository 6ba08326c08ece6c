#pragma once

#include <filesystem>

#include "engine/platform/atomic_file.h"

namespace engine::platform {

// The per-user folder holding the save file and the preferences: the override when set, else
// $XDG_DATA_HOME/corvel, else ~/.local/share/corvel. Created on demand; when that fails, `path`
// still holds the folder and `error` says why.
PathResult DataFolder();

// Points DataFolder() elsewhere (--data-dir, tests); an empty path restores the default. Meant for
// start-up: stores already open follow it (see Preferences::Shared).
void SetDataFolder(const std::filesystem::path& folder);

// Changes whenever SetDataFolder is called, so holders of paths inside the folder can notice.
int DataFolderGeneration();

}  // namespace engine::platform
