#pragma once

#include <optional>
#include <string_view>

#include "engine/object/component.h"
#include "game/localisation/localization_system.h"

namespace corvel {

// Switches the language from the language buttons, remembers it in the preferences and tells
// the labels ("LanguageSetter.ChangedEvent", no argument).
class LanguageSetter : public engine::Component {
  ENGINE_COMPONENT(LanguageSetter, engine::Component)
 public:
  static constexpr std::string_view ChangedEvent = "LanguageSetter.ChangedEvent";
  static constexpr std::string_view kPrefsKey = "Language";

  // The stored language becomes the current one, unless one was chosen for the run.
  void Awake() override;

  // Shows the run in `language` from now on, scene reloads included, without storing it. A
  // choice made in the game replaces it and is stored as usual.
  static void ChooseForRun(Language language);
  // Back to the stored language at the next setter (tests use it).
  static void ClearRunChoice() { runLanguage.reset(); }

  void SetEN() { Set(Language::English); }
  void SetJP() { Set(Language::Japanese); }
  void SetCH() { Set(Language::Chinese); }
  void SetBR() { Set(Language::BrazilPortuguese); }
  void SetTC() { Set(Language::TChinese); }
  void SetRU() { Set(Language::Russian); }
  void SetSP() { Set(Language::Spanish); }
  void SetGR() { Set(Language::German); }
  void SetPL() { Set(Language::Polish); }
  void SetIT() { Set(Language::Italian); }
  void SetTR() { Set(Language::Turkish); }
  void SetFR() { Set(Language::French); }
  // What every language action does: the language from now on, stored, and announced.
  void Set(Language language);

 private:
  static inline std::optional<Language> runLanguage;
};

}  // namespace corvel
