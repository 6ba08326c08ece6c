#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace corvel {

// Hash for string-keyed maps that are searched with string_view (declare the map with
// std::equal_to<>), so a lookup by a literal or a view allocates nothing.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace corvel
