#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/archive.h"

namespace corvel {

// A localisation key carried by authored data instead of a text; drawn through
// LocalizationSystem::GetLocalizedValue in the current language. Authored as a plain text:
// "nameStringID": "pu_power_name".
struct LocalizedString {
  std::string key;

  LocalizedString() = default;
  LocalizedString(std::string k) : key(std::move(k)) {}  // NOLINT: implicit like a text
  LocalizedString(const char* k) : key(k) {}             // NOLINT
  LocalizedString(std::string_view k) : key(k) {}        // NOLINT

  // The text in the current language; empty when the table lacks the key.
  std::string_view value() const;
  bool empty() const { return key.empty(); }
  bool operator==(const LocalizedString&) const = default;

  // Every key read from content, so a check can tell that the table covers them.
  static std::set<std::string, std::less<>>& AuthoredKeys();
};

}  // namespace corvel

template <>
struct engine::FieldCodec<corvel::LocalizedString> {
  static bool Read(const nlohmann::json& j, corvel::LocalizedString& v, Archive&) {
    if (!j.is_string()) return false;
    v.key = j.get<std::string>();
    if (!v.key.empty()) corvel::LocalizedString::AuthoredKeys().insert(v.key);
    return true;
  }
  static void Write(nlohmann::json& j, const corvel::LocalizedString& v, Archive&) { j = v.key; }
  static constexpr const char* kExpected = "a localisation key (a text)";
};
