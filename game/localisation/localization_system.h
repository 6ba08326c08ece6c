#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "game/localisation/csv_loader.h"

namespace corvel {

// The texts of every language, looked up by key in the current language.
class LocalizationSystem {
 public:
  enum class Language : int32_t {
    English,
    Japanese,
    Chinese,
    BrazilPortuguese,
    TChinese,
    Russian,
    Spanish,
    German,
    Polish,
    Italian,
    Turkish,
    French,
  };
  static constexpr int kLanguageCount = 12;
  // The table's column code of each language, in value order.
  static constexpr std::array<std::string_view, kLanguageCount> kColumnCodes{
      "en", "jp", "ch", "br", "tc", "ru", "sp", "gr", "pl", "it", "tr", "fr"};

  static inline Language language = Language::Chinese;
  static inline bool isInit = false;
  static inline CSVLoader csvLoader;

  // Loads the table and builds every language's dictionary. Runs on the first lookup when not
  // called before.
  static void Init();
  static void UpdateDictionaries();
  // The key's text in the current language; empty when the table lacks it; the key itself for
  // a language value outside the table.
  static std::string_view GetLocalizedValue(std::string_view key);
  static const TextDictionary& GetDictionaryForEditor();
  // The language whose column the table heads with `code` ("ru"); none when no column does.
  static std::optional<Language> LanguageOfCode(std::string_view code);
  // The table's language codes in column order, as "en, jp, ...", for error messages.
  static std::string KnownCodes();
  // The dictionary of one language (built on first use).
  static const TextDictionary& Dictionary(Language lang);
  // Forgets the table, so the next lookup reads it again (tests use it).
  static void Reset();

 private:
  static inline std::array<TextDictionary, kLanguageCount> localized;
  // The languages among the table's columns, in column order.
  static std::vector<Language> TableLanguages();
};

using Language = LocalizationSystem::Language;

}  // namespace corvel

ENGINE_ENUM_NAMES(corvel::LocalizationSystem::Language, "English", "Japanese", "Chinese",
                  "BrazilPortuguese", "TChinese", "Russian", "Spanish", "German", "Polish",
                  "Italian", "Turkish", "French");
