/*
 * Answers text lookups from one dictionary per language, all filled from a single CSV table.
 * Lookups load the table when isInit is false, and Reset clears that flag. A language's numeric
 * value is its index both in the dictionaries and in kColumnCodes, so the two orders must stay the
 * same.
 */
#include "game/localisation/localization_system.h"

#include <algorithm>

#include "game/localisation/localized_string.h"

namespace corvel {

void LocalizationSystem::Init() {
  csvLoader = CSVLoader{};
  csvLoader.LoadCSV();
  UpdateDictionaries();
  isInit = true;
}

void LocalizationSystem::UpdateDictionaries() {
  // One pass over the text fills all twelve.
  csvLoader.GetDictionaryValues(kColumnCodes, localized);
}

std::string_view LocalizationSystem::GetLocalizedValue(std::string_view key) {
  if (!isInit) Init();
  // Unsigned, a negative value becomes huge, so one comparison rejects both ends: -1 turns into
  // 4294967295, far above 12.
  auto index = static_cast<uint32_t>(language);
  if (index >= static_cast<uint32_t>(kLanguageCount)) return key;
  const TextDictionary& dictionary = localized[index];
  auto it = dictionary.find(key);
  // The view points into the dictionary's entry, so it must not be kept across Reset or another
  // Init.
  return it == dictionary.end() ? std::string_view() : std::string_view(it->second);
}

const TextDictionary& LocalizationSystem::GetDictionaryForEditor() {
  return Dictionary(Language::English);
}

std::vector<Language> LocalizationSystem::TableLanguages() {
  if (!isInit) Init();
  std::vector<Language> languages;
  for (std::string_view code : csvLoader.ColumnCodes()) {
    // The position among the codes is the language's value: "ru" is found at 5, which is Russian.
    // Columns with an unlisted heading are skipped.
    auto known = std::find(kColumnCodes.begin(), kColumnCodes.end(), code);
    if (known != kColumnCodes.end()) {
      languages.push_back(static_cast<Language>(known - kColumnCodes.begin()));
    }
  }
  return languages;
}

std::optional<Language> LocalizationSystem::LanguageOfCode(std::string_view code) {
  for (Language language : TableLanguages()) {
    if (kColumnCodes[static_cast<size_t>(language)] == code) return language;
  }
  return std::nullopt;
}

std::string LocalizationSystem::KnownCodes() {
  std::string codes;
  for (Language language : TableLanguages()) {
    if (!codes.empty()) codes += ", ";
    codes += kColumnCodes[static_cast<size_t>(language)];
  }
  return codes;
}

const TextDictionary& LocalizationSystem::Dictionary(Language lang) {
  // Gives an out-of-range language an empty dictionary that outlives the call, since a reference
  // is returned.
  static const TextDictionary none;
  if (!isInit) Init();
  auto index = static_cast<uint32_t>(lang);
  return index < static_cast<uint32_t>(kLanguageCount) ? localized[index] : none;
}

void LocalizationSystem::Reset() {
  isInit = false;
  csvLoader = CSVLoader{};
  for (TextDictionary& dictionary : localized) dictionary.clear();
}

std::set<std::string, std::less<>>& LocalizedString::AuthoredKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

std::string_view LocalizedString::value() const {
  return LocalizationSystem::GetLocalizedValue(key);
}

}  // namespace corvel
