/*
 * Converts the save record to and from JSON, fits it to the current content and merges battle
 * results into it. FromJson checks only structure and types, so Normalise has to run afterwards to
 * bring lengths and ranges in line with the limits. The reading helpers share one convention: an
 * empty string means success, other text says what is wrong. Reading fills a fresh record that
 * replaces the caller's only when every field was accepted.
 */
#include "game/progression/save/save_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace corvel {

namespace {

using nlohmann::json;

bool ReadValue(const json& node, bool& out) {
  // Strict on purpose of type: the numbers 0 and 1 are not taken as booleans.
  if (!node.is_boolean()) return false;
  out = node.get<bool>();
  return true;
}

bool ReadValue(const json& node, int32_t& out) {
  // A number written with a fraction, even 1.0, is a float to the parser and is refused.
  if (!node.is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
  // would turn into -1 and pass the range check below.
  if (node.is_number_unsigned()) {
    uint64_t v = node.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  int64_t v = node.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(v);
  return true;
}

// The argument only selects the overload by type; its value is not used.
const char* Expected(const bool&) { return "true or false"; }
const char* Expected(const int32_t&) { return "a 32-bit whole number"; }

std::string Describe(const json& node) {
  // Shows the value itself, because the kind alone would not explain why an integer such as
  // 3000000000 was refused.
  if (node.is_number()) return "the number " + node.dump();
  std::string_view kind = node.type_name();
  return fmt::format("{} {}", kind.front() == 'a' || kind.front() == 'o' ? "an" : "a", kind);
}

std::string WrongKind(std::string_view where, const json& node, const char* expected) {
  return fmt::format("\"{}\" holds {} instead of {}", where, Describe(node), expected);
}

// A missing key, or null, keeps the field as in a new record.
const json* Find(const json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string ReadNumber(const json& object, std::string_view key, int32_t& out) {
  const json* node = Find(object, key);
  if (!node) return {};
  return ReadValue(*node, out) ? std::string() : WrongKind(key, *node, Expected(out));
}

// `where` names the array in messages when it is not a key of the root.
template <class T>
std::string ReadArray(const json& object, std::string_view key, std::vector<T>& out,
                      std::string_view where = {}) {
  const json* node = Find(object, key);
  if (!node) return {};
  if (where.empty()) where = key;
  if (!node->is_array()) return WrongKind(where, *node, "an array");
  // Collected apart from `out`, which therefore keeps its old content if a later element fails.
  std::vector<T> values(node->size());
  for (size_t i = 0; i < values.size(); ++i) {
    // A separate variable is needed because an element of std::vector<bool> cannot bind to a
    // bool&.
    T value{};
    // A null element is an error here, unlike a null in place of the whole array.
    if (!ReadValue((*node)[i], value)) {
      return WrongKind(fmt::format("{}[{}]", where, i), (*node)[i], Expected(value));
    }
    values[i] = value;
  }
  out = std::move(values);
  return {};
}

template <class Record>
std::string ReadUnlocks(const json& object, std::string_view key, Record& out) {
  const json* node = Find(object, key);
  if (!node) return {};
  if (!node->is_object()) return WrongKind(key, *node, "an object");
  // The full path goes into messages, so a bad third gun entry is reported as
  // gunUnlocks.unlocks[2].
  return ReadArray(*node, "unlocks", out.unlocks, fmt::format("{}.unlocks", key));
}

// Length differences are the normal case (lists grow between versions) and are fitted; only
// values outside what the receiving list can show are corrected.
void FitSelections(std::vector<int32_t>& selections, const std::vector<int>& rowLengths) {
  // With row lengths {3, 2}, stored {2, 2, 1} is cut to {2, 2}. The first 2 is valid, but the
  // second is past its row's last index 1 and becomes kNoSelection.
  selections.resize(rowLengths.size(), SaveLimits::kNoSelection);
  for (size_t row = 0; row < selections.size(); ++row) {
    if (selections[row] < 0 || selections[row] >= rowLengths[row]) {
      selections[row] = SaveLimits::kNoSelection;
    }
  }
}

void FitHighestClear(std::vector<int32_t>& clears, int count) {
  // Only ever lengthens the list: entries beyond the count are kept, unlike surplus unlocks, and
  // are clamped with the rest.
  if (static_cast<int>(clears.size()) < count) clears.resize(count, SaveLimits::kNeverCleared);
  for (int32_t& level : clears) {
    level = std::clamp<int32_t>(level, SaveLimits::kNeverCleared, SaveLimits::kHighestDifficulty);
  }
}

void RaiseHighestClear(std::vector<int32_t>& clears, int index, int level) {
  // A negative index has no entry, so nothing is recorded for it.
  if (index < 0) return;
  if (static_cast<size_t>(index) >= clears.size()) {
    clears.resize(static_cast<size_t>(index) + 1, SaveLimits::kNeverCleared);
  }
  // Taking the maximum means that a later win at a lower level does not reduce the record.
  clears[index] = std::max(clears[index], level);
}

}  // namespace

// A negative size has to become 0 before it turns into the vector's unsigned length, where it
// would be huge.
UnlockData::UnlockData(int size) : unlocks(std::max(size, 0), false) {}

void UnlockData::Resize(int count) { unlocks.resize(std::max(count, 0), false); }

TieredUnlockData::TieredUnlockData(int size) : unlocks(std::max(size, 0), 0) {}

void TieredUnlockData::Resize(int count) { unlocks.resize(std::max(count, 0), 0); }

std::string SaveData::ToJson() const {
  using Object = nlohmann::ordered_json;
  // The ordered type writes keys in the order they are added. Their names must match those
  // FromJson looks up, since a key it does not find is silently left at its default.
  Object root = Object::object();
  root["points"] = points;
  // Calling object() makes the inner pair a key with its value rather than a two-element array.
  root["characterUnlocks"] = Object::object({{"unlocks", characterUnlocks.unlocks}});
  root["gunUnlocks"] = Object::object({{"unlocks", gunUnlocks.unlocks}});
  root["runeUnlocks"] = Object::object({{"unlocks", runeUnlocks.unlocks}});
  root["swordRuneSelections"] = swordRuneSelections;
  root["shieldRuneSelections"] = shieldRuneSelections;
  root["difficultyUnlocked"] = difficultyUnlocked;
  root["characterHighestClear"] = characterHighestClear;
  root["gunHighestClear"] = gunHighestClear;
  root["achieveFinish"] = achieveFinish;
  return root.dump();
}

std::string SaveData::FromJson(const std::string& text, SaveData& out) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxFileBytes) {
    return fmt::format("{} bytes, more than a save file can hold", text.size());
  }
  bool tooDeep = false;
  // Dropping what lies too deep while parsing keeps a hostile file from building a deep tree.
  json root = json::parse(
      text,
      [&tooDeep](int depth, json::parse_event_t, json&) {
        // Returning false drops the element but parsing goes on, so the flag has to remember that
        // something was lost.
        if (depth <= kMaxNesting) return true;
        tooDeep = true;
        return false;
      },
      /*allow_exceptions=*/false);
  // Must come before the other checks: a tree with parts dropped can still look whole and would
  // load with data missing.
  if (tooDeep) return fmt::format("nested more than {} levels deep", kMaxNesting);
  // With exceptions off, a syntax error comes back as a discarded value.
  if (root.is_discarded()) return "not valid JSON";
  if (!root.is_object()) return fmt::format("a JSON {} instead of an object", root.type_name());

  SaveData read;
  // Every key is read; the first problem, in field order, is the one reported.
  for (const std::string& why : {
           ReadNumber(root, "points", read.points),
           ReadUnlocks(root, "characterUnlocks", read.characterUnlocks),
           ReadUnlocks(root, "gunUnlocks", read.gunUnlocks),
           ReadUnlocks(root, "runeUnlocks", read.runeUnlocks),
           ReadArray(root, "swordRuneSelections", read.swordRuneSelections),
           ReadArray(root, "shieldRuneSelections", read.shieldRuneSelections),
           ReadNumber(root, "difficultyUnlocked", read.difficultyUnlocked),
           ReadArray(root, "characterHighestClear", read.characterHighestClear),
           ReadArray(root, "gunHighestClear", read.gunHighestClear),
           ReadArray(root, "achieveFinish", read.achieveFinish),
       }) {
    if (!why.empty()) return why;
  }
  out = std::move(read);
  return {};
}

void SaveData::Normalise(const SaveLimits& limits) {
  characterUnlocks.Resize(limits.heroCount);
  gunUnlocks.Resize(limits.gunCount);
  // The list takes the length of runeMaxLevels, which keeps the index in the loop below valid for
  // both.
  runeUnlocks.Resize(static_cast<int>(limits.runeMaxLevels.size()));
  for (size_t i = 0; i < runeUnlocks.unlocks.size(); ++i) {
    // A stored level 7 with maximum 5 becomes 5. A negative maximum counts as 0, because
    // std::clamp needs its lower bound not to exceed the upper.
    runeUnlocks.unlocks[i] =
        std::clamp<int32_t>(runeUnlocks.unlocks[i], 0, std::max(limits.runeMaxLevels[i], 0));
  }
  FitSelections(swordRuneSelections, limits.swordRowLengths);
  FitSelections(shieldRuneSelections, limits.shieldRowLengths);
  points = std::max<int32_t>(points, 0);
  difficultyUnlocked = std::clamp<int32_t>(difficultyUnlocked, 0, SaveLimits::kHighestDifficulty);
  FitHighestClear(characterHighestClear, limits.heroCount);
  FitHighestClear(gunHighestClear, limits.gunCount);

  // Rebuilt in the original order without unknown or repeated entries: with achievementCount 4,
  // {3, 3, 9, 1} becomes {3, 1}.
  std::vector<int32_t> finished;
  finished.reserve(achieveFinish.size());
  for (int32_t type : achieveFinish) {
    bool known = type >= 0 && type < limits.achievementCount;
    if (known && std::find(finished.begin(), finished.end(), type) == finished.end()) {
      finished.push_back(type);
    }
  }
  achieveFinish = std::move(finished);
}

void SaveData::RecordVictory(int difficultyLevel, int characterIndex, int gunIndex) {
  // Only a win at exactly the highest unlocked level opens the next: with 4 unlocked, winning at 4
  // gives 5 and winning at 2 changes nothing. The second test stops the count at the top level.
  if (difficultyUnlocked == difficultyLevel && difficultyLevel < SaveLimits::kHighestDifficulty) {
    ++difficultyUnlocked;
  }
  RaiseHighestClear(characterHighestClear, characterIndex, difficultyLevel);
  RaiseHighestClear(gunHighestClear, gunIndex, difficultyLevel);
}

void SaveData::AddFinished(std::span<const int32_t> finished) {
  for (int32_t type : finished) {
    // The search sees entries added earlier in this loop, so repeats within `finished` are dropped
    // too.
    if (std::find(achieveFinish.begin(), achieveFinish.end(), type) == achieveFinish.end()) {
      achieveFinish.push_back(type);
    }
  }
}

}  // namespace corvel
