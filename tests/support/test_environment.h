#pragma once

#include <filesystem>

namespace corvel::testing {

// The temporary folder the whole test run uses as the per-user data folder.
const std::filesystem::path& IsolatedDataFolder();

}  // namespace corvel::testing
