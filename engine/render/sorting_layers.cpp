/*
 * Keeps one process-wide list of layer names in which a name's position is its sorting index.
 * Replacing the list does not update indices that callers have already looked up.
 */
#include "engine/render/sorting_layers.h"

namespace engine {

namespace {
// Being local to the function, the list is built on first use, so static initializers elsewhere
// can call this.
std::vector<std::string>& names() {
  static std::vector<std::string> list{"Background", "Ground",     "Default",
                                       "Effects",    "Foreground", "Overlay"};
  return list;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return names(); }

void SortingLayers::SetNames(std::vector<std::string> list) { names() = std::move(list); }

int SortingLayers::IndexOf(std::string_view name) {
  const auto& list = names();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SortingLayers::KnownList() {
  std::string known;
  for (const auto& n : names()) known += (known.empty() ? "" : ", ") + n;
  return known;
}

}  // namespace engine
