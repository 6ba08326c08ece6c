/*
 * Works out the per-user folder afresh on each call, from the override or else the environment,
 * and creates it before handing it back. SetDataFolder replaces the override and raises a counter
 * that holders of older paths compare with the one they saw. Both live in plain globals without a
 * lock.
 */
#include "engine/platform/data_folder.h"

#include <fmt/format.h>
#include <cstdlib>
#include <system_error>

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

fs::path overrideFolder;
int generation = 0;

// Unset, empty and relative values are ignored, as the XDG base-directory rules require.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path DefaultFolder() {
  fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg / "corvel";
  fs::path home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home / ".local" / "share" / "corvel";
  return {};
}

}  // namespace

PathResult DataFolder() {
  PathResult result{overrideFolder.empty() ? DefaultFolder() : overrideFolder, {}};
  if (result.path.empty()) {
    result.error = "no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder";
    return result;
  }
  std::error_code ec;
  fs::create_directories(result.path, ec);
  // The second !ec keeps an error reported by is_directory itself, which would otherwise be
  // replaced by not_a_directory.
  if (!ec && !fs::is_directory(result.path, ec) && !ec) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) {
    result.error =
        fmt::format("cannot create the data folder '{}': {}", result.path.string(), ec.message());
  }
  return result;
}

void SetDataFolder(const fs::path& folder) {
  std::error_code ec;
  // Made absolute now, so a later change of working directory does not move the folder.
  overrideFolder = folder.empty() ? fs::path() : fs::absolute(folder, ec);
  if (ec) overrideFolder = folder;
  ++generation;
}

int DataFolderGeneration() { return generation; }

}  // namespace engine::platform
