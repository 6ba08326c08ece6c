#pragma once

#include <filesystem>
#include <string_view>

#include "engine/platform/atomic_file.h"

namespace engine::platform {

// The game's read-only content: CORVEL_CONTENT_DIR unless SetContentFolder chose another.
const std::filesystem::path& ContentFolder();
// An empty path restores the default.
void SetContentFolder(const std::filesystem::path& folder);

// The text of content/resources/<name>.<any extension> ("localization" finds localization.csv).
// A plain name only: separators and ".." are refused, so a name can never reach outside the
// folder. No match, or more than one, is an error naming what was looked for.
TextResult LoadTextResource(std::string_view name);

}  // namespace engine::platform
