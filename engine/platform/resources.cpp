/*
 * Finds the content folder and loads text files from its "resources" subfolder by stem. One
 * process-wide override path is shared state: ContentFolder reads it on each call, so an override
 * affects the loads that come after it. A lookup scans the folder, collects the matches and hands
 * a single match to ReadTextFile, while other outcomes come back as an error inside the
 * TextResult.
 */
#include "engine/platform/resources.h"

#include <fmt/format.h>
#include <algorithm>
#include <system_error>
#include <vector>

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

// Built on first use, so it works even when called while other globals are still being
// initialised.
fs::path& ContentOverride() {
  static fs::path folder;
  return folder;
}

}  // namespace

const fs::path& ContentFolder() {
  static const fs::path defaultFolder = CORVEL_CONTENT_DIR;
  const fs::path& chosen = ContentOverride();
  return chosen.empty() ? defaultFolder : chosen;
}

void SetContentFolder(const fs::path& folder) { ContentOverride() = folder; }

TextResult LoadTextResource(std::string_view name) {
  TextResult result;
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    result.error = fmt::format("bad resource name \"{}\": expected a plain name", name);
    return result;
  }
  fs::path folder = ContentFolder() / "resources";
  std::vector<fs::path> matches;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    // The stem drops only the last extension: "localization.en.csv" has the stem "localization.en"
    // and does not match "localization".
    if (entry.stem() == name && entry.has_extension() && it->is_regular_file(ec)) {
      matches.push_back(entry);
    }
  }
  if (ec) {
    result.error = fmt::format("cannot look for resource \"{}\" in '{}': {}", name, folder.string(),
                               ec.message());
    return result;
  }
  if (matches.size() != 1) {
    // Directory order is unspecified, so sorting keeps the ambiguity message stable.
    std::sort(matches.begin(), matches.end());
    std::string found;
    for (const fs::path& m : matches) found += fmt::format(" '{}'", m.filename().string());
    result.missing = matches.empty();
    result.error = matches.empty() ? fmt::format("no resource \"{}\": nothing matches '{}'", name,
                                                 (folder / name).string() + ".*")
                                   : fmt::format("resource \"{}\" is ambiguous in '{}':{}", name,
                                                 folder.string(), found);
    return result;
  }
  return ReadTextFile(matches.front());
}

}  // namespace engine::platform
