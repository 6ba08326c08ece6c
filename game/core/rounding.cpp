#include "game/core/rounding.h"

#include <cmath>
#include <limits>

namespace corvel {

namespace {
int Saturate(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(whole);
}
}  // namespace

int FloorToInt(double value) { return Saturate(std::floor(value)); }
int CeilToInt(double value) { return Saturate(std::ceil(value)); }
int TruncToInt(double value) { return Saturate(std::trunc(value)); }
// nearbyint rounds in the default mode, to nearest with ties to even.
int RoundToInt(double value) { return Saturate(std::nearbyint(value)); }

}  // namespace corvel
