/*
 * Turns a number into text in three steps: the pattern is parsed into a Pattern, the value is
 * scaled and rounded to a string of whole digits, and those digits are laid out with padding,
 * grouping and a decimal point. Standard patterns are tried first, and anything they reject is
 * read as a custom one. Non-finite values and an empty pattern are dealt with before any parsing.
 */
#include "engine/render/number_format.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

struct Pattern {
  std::string_view prefix, suffix;
  int minInteger = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouping = false;
  bool percent = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

Pattern ParseCustom(std::string_view p) {
  Pattern out;
  size_t first = 0;
  while (first < p.size() && !IsPlaceholder(p[first])) ++first;
  size_t last = first;
  while (last < p.size() && IsPlaceholder(p[last])) ++last;
  out.prefix = p.substr(0, first);
  out.suffix = p.substr(last);
  std::string_view body = p.substr(first, last - first);
  // The sign is looked for in the whole text but is not a placeholder, so it is also printed as
  // part of the prefix or suffix.
  out.percent = p.find('%') != std::string_view::npos;
  size_t dot = body.find('.');
  std::string_view integer = body.substr(0, dot);
  // Only the zeros count here, so "#" shows nothing for 0 while "#,0" shows one digit.
  out.minInteger = 0;
  for (char c : integer) {
    if (c == '0') ++out.minInteger;
    if (c == ',') out.grouping = true;
  }
  if (dot != std::string_view::npos) {
    for (char c : body.substr(dot + 1)) {
      if (c == '0') {
        ++out.minDecimals;
        ++out.maxDecimals;
      } else if (c == '#') {
        ++out.maxDecimals;
      }
    }
  }
  return out;
}

// An empty text gives the fallback, a non-digit gives -1, and large counts are capped at 20. The
// caller passes -2 as fallback to tell "F" from a custom text such as "Fx".
int ParseDigits(std::string_view s, int fallback) {
  if (s.empty()) return fallback;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n > 20 ? 20 : n;
}

// A standard pattern such as "F2"; false when the text is a custom pattern instead.
bool ParseStandard(std::string_view p, Pattern& out) {
  if (p.empty()) return false;
  // Clearing this bit makes an ASCII letter upper case, so "f2" works like "F2".
  char kind = static_cast<char>(p[0] & ~0x20);
  int digits = ParseDigits(p.substr(1), -2);
  if (digits == -1 || (kind != 'F' && kind != 'D' && kind != 'P' && kind != 'N')) return false;
  out = {};
  switch (kind) {
    case 'F': out.minDecimals = out.maxDecimals = digits < 0 ? 2 : digits; break;
    case 'N':
      out.minDecimals = out.maxDecimals = digits < 0 ? 2 : digits;
      out.grouping = true;
      break;
    case 'D': out.minInteger = digits < 0 ? 1 : digits; break;
    case 'P':
      out.minDecimals = out.maxDecimals = digits < 0 ? 2 : digits;
      out.percent = true;
      out.suffix = "%";
      break;
  }
  return true;
}

}  // namespace

NumberText FormatNumber(double value, std::string_view patternText) {
  NumberText result;
  auto put = [&](char c) {
    // Characters that do not fit are dropped, and the last byte is kept for the terminator.
    if (result.length < static_cast<int>(sizeof result.data) - 1) result.data[result.length++] = c;
  };
  if (!std::isfinite(value)) {
    for (char c : std::string_view(std::isnan(value) ? "NaN"
                                   : value > 0       ? "Infinity"
                                                     : "-Infinity"))
      put(c);
    return result;
  }
  if (patternText.empty()) {
    result.length = std::snprintf(result.data, sizeof result.data, "%.7g", value);
    return result;
  }
  Pattern p;
  if (!ParseStandard(patternText, p)) p = ParseCustom(patternText);
  if (p.percent) value *= 100;

  double scale = std::pow(10.0, p.maxDecimals);
  // Round half away from zero, forgiving the binary error of values such as 2.675.
  double scaled = std::floor(std::fabs(value) * scale * (1 + 1e-12) + 0.5);
  char digits[64];
  int count = std::snprintf(digits, sizeof digits, "%.0f", scaled);
  if (count <= 0 || count >= 40) {
    put('?');
    return result;
  }
  // Left-pad so there is at least one whole-number digit before the decimals.
  if (count < p.maxDecimals + 1) {
    int pad = p.maxDecimals + 1 - count;
    // Copying from the end, terminator included, keeps digits from being overwritten. With two
    // decimals, 0.05 arrives as "5" and becomes "005", read as 0 and 05.
    for (int k = count; k >= 0; --k) digits[k + pad] = digits[k];
    for (int k = 0; k < pad; ++k) digits[k] = '0';
    count += pad;
  }
  int integerDigits = count - p.maxDecimals;
  int decimals = p.maxDecimals;
  while (decimals > p.minDecimals && digits[integerDigits + decimals - 1] == '0') --decimals;
  int significant = (integerDigits == 1 && digits[0] == '0') ? 0 : integerDigits;
  int width = significant > p.minInteger ? significant : p.minInteger;

  for (char c : p.prefix) put(c);
  // A negative value that rounds to zero gets no minus: -0.004 in "0.00" prints 0.00.
  if (value < 0 && scaled != 0) put('-');
  for (int k = 0; k < width; ++k) {
    int source = integerDigits - width + k;
    // Places left of the first digit have a negative source and print as zeros: 7 in "00" gives
    // 07.
    put(source >= 0 ? digits[source] : '0');
    int remaining = width - k - 1;
    if (p.grouping && remaining > 0 && remaining % 3 == 0) put(',');
  }
  if (decimals > 0) {
    put('.');
    for (int k = 0; k < decimals; ++k) put(digits[integerDigits + k]);
  }
  for (char c : p.suffix) put(c);
  result.data[result.length] = '\0';
  return result;
}

}  // namespace engine
