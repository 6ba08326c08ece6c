/*
 * Turns the localisation table's text into dictionaries from key to text, one per requested
 * language code. LoadCSV fills csvFile, which the dictionary lookups and ColumnCodes read, so it
 * has to run first. The header line decides the column of each code, and that column number then
 * picks the text from the lines below. The views from ColumnCodes point into csvFile and last only
 * until it changes, while the dictionaries hold their own copies.
 */
#include "game/localisation/csv_loader.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/platform/resources.h"

namespace corvel {

namespace {
// A table saved with CRLF ends: one carriage return before the line feed belongs to the end.
std::string_view WithoutLineEnd(std::string_view line) {
  // Left in place, it would hide the closing quote of the last field from the trimming in
  // SplitFields.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}
}  // namespace

bool CSVLoader::LoadCSV() {
  engine::platform::TextResult result = engine::platform::LoadTextResource(kResourceName);
  if (!result.ok()) {
    engine::Log::Error(result.error);
    csvFile.clear();
    return false;
  }
  csvFile = std::move(result.text);
  return true;
}

std::vector<std::string_view> CSVLoader::ColumnCodes() const {
  std::string_view text = csvFile;
  std::string_view header = WithoutLineEnd(text.substr(0, text.find(lineSeperator)));
  std::vector<std::string_view> codes;
  SplitFields(header, codes);
  if (!codes.empty()) codes.erase(codes.begin());
  return codes;
}

int CSVLoader::ColumnOf(std::string_view header, std::string_view attributeID) const {
  const std::string& separator = fieldSeperator[0];
  int index = 0;
  size_t start = 0;
  while (true) {
    size_t end = header.find(separator, start);
    std::string_view cell = header.substr(start, end == std::string_view::npos ? end : end - start);
    // The outer cells still carry a quote, so the code is searched for inside the cell: in
    // "key","en","fr" the last cell is fr" and the code fr gives 2.
    if (cell.find(attributeID) != std::string_view::npos) return index;
    if (end == std::string_view::npos) return -1;
    start = end + separator.size();
    ++index;
  }
}

void CSVLoader::SplitFields(std::string_view line, std::vector<std::string_view>& fields) const {
  fields.clear();
  // A comma splits when the quotes after it pair up, i.e. their count is even.
  int quotesAfter = static_cast<int>(std::count(line.begin(), line.end(), surround));
  size_t start = 0;
  // In a,"b,c" two quotes follow the first comma, which splits, and one follows the second, which
  // does not.
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == surround) {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // Even an empty line gives one empty field, so callers may read fields[0].
  fields.push_back(line.substr(start));
  for (std::string_view& field : fields) {
    size_t first = field.find_first_not_of(std::string_view(" \"", 2));
    field.remove_prefix(first == std::string_view::npos ? field.size() : first);
    while (!field.empty() && field.back() == surround) field.remove_suffix(1);
  }
}

TextDictionary CSVLoader::GetDictionaryValues(std::string_view attributeID) const {
  TextDictionary dictionary;
  GetDictionaryValues(std::span<const std::string_view>(&attributeID, 1),
                      std::span<TextDictionary>(&dictionary, 1));
  return dictionary;
}

void CSVLoader::GetDictionaryValues(std::span<const std::string_view> codes,
                                    std::span<TextDictionary> out) const {
  std::string_view text = csvFile;
  size_t headerEnd = text.find(lineSeperator);
  std::string_view header = WithoutLineEnd(text.substr(0, headerEnd));
  std::vector<int> columns;
  // out needs at least as many entries as codes. Clearing comes before the early return, so a
  // header-only table leaves no old entries behind.
  for (size_t i = 0; i < codes.size(); ++i) {
    out[i].clear();
    columns.push_back(ColumnOf(header, codes[i]));
  }
  if (headerEnd == std::string_view::npos) return;

  std::vector<std::string_view> fields;
  size_t start = headerEnd + 1;
  while (true) {
    size_t end = text.find(lineSeperator, start);
    SplitFields(
        WithoutLineEnd(text.substr(start, end == std::string_view::npos ? end : end - start)),
        fields);
    for (size_t i = 0; i < codes.size(); ++i) {
      int column = columns[i];
      // A line too short for the column adds no entry for its key, rather than an empty text.
      if (column >= 0 && static_cast<size_t>(column) < fields.size()) {
        // The first line of a key wins.
        out[i].try_emplace(std::string(fields[0]), fields[column]);
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace corvel
