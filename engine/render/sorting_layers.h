#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered sorting layers renderers draw in: everything on a later layer draws over everything
// on an earlier one. Process-wide, set once at start-up (the app may replace the default list).
class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  static void SetNames(std::vector<std::string> names);
  // Index of the named layer, or -1.
  static int IndexOf(std::string_view name);
  static std::string KnownList();
};

}  // namespace engine
