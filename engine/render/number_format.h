#pragma once

#include <string>
#include <string_view>

namespace engine {

// A formatted number held inline, so menus can format every frame without allocating.
struct NumberText {
  char data[64] = {};
  int length = 0;
  std::string_view view() const { return {data, static_cast<size_t>(length)}; }
  const char* c_str() const { return data; }
  std::string str() const { return std::string(view()); }
  bool operator==(std::string_view other) const { return view() == other; }
};

// Formats like the menus' number patterns. Custom patterns: '0' a digit that is always shown,
// '#' a digit shown when significant, '.' the decimal point, ',' thousands groups, '%' times 100
// with a percent sign; other characters before and after are kept ("00" -> "07", "0.0" -> "2.5",
// "0%" -> "25%", "#,0" -> "1,234"). Standard patterns: "F2" fixed decimals, "D3" zero-padded whole
// number, "P0" percentage, "N0" grouped. Halves round away from zero.
NumberText FormatNumber(double value, std::string_view pattern);

}  // namespace engine
