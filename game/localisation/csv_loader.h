#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvel {

// Hashes std::string and std::string_view alike, so lookups by a view allocate nothing.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using TextDictionary = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// Reads the localisation table: a header line whose cells are quoted and separated by
// quote-comma-quote, then one line per key whose fields are separated by the commas outside
// double quotes. The column of a language is the first header cell containing its code.
class CSVLoader {
 public:
  static constexpr std::string_view kResourceName = "localization";

  std::string csvFile;
  char lineSeperator = '\n';
  char surround = '"';
  std::array<std::string, 1> fieldSeperator{"\",\""};

  // Loads the resource "localization"; false (with an error line) when it cannot be read, and
  // the table is then empty.
  bool LoadCSV();
  // key -> text of the column whose header contains attributeID (empty when none does).
  TextDictionary GetDictionaryValues(std::string_view attributeID) const;
  // The same for several codes at once, reading the text one time: out[i] is the dictionary of
  // codes[i].
  void GetDictionaryValues(std::span<const std::string_view> codes,
                           std::span<TextDictionary> out) const;

  // The header's cells after the key's, unquoted: the table's language codes, in column order.
  std::vector<std::string_view> ColumnCodes() const;
  // The first header cell index containing the code, or -1.
  int ColumnOf(std::string_view header, std::string_view attributeID) const;
  // Splits a line at the commas outside double quotes and trims each field (leading spaces and
  // quotes, trailing quotes).
  void SplitFields(std::string_view line, std::vector<std::string_view>& fields) const;
};

}  // namespace corvel
