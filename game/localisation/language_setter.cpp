/*
 * Makes a language current by writing LocalizationSystem::language, the value that text lookups
 * read. A waking setter prefers the choice made for the run over the stored number. Set works in
 * the other direction: it drops the run's choice, stores the new value and only then posts
 * ChangedEvent, so listeners already find the new language in place.
 */
#include "game/localisation/language_setter.h"

#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/platform/preferences.h"
#include "game/core/notification_center.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(LanguageSetter)

void LanguageSetter::Awake() {
  LocalizationSystem::language = runLanguage.value_or(static_cast<Language>(
      engine::Preferences::Shared().GetInt(kPrefsKey, static_cast<int>(Language::Chinese))));
}

void LanguageSetter::ChooseForRun(Language language) {
  // The static copy outlives the component, so the setter of a reloaded scene finds it in Awake.
  runLanguage = language;
  LocalizationSystem::language = language;
}

void LanguageSetter::Set(Language language) {
  // Left in place, the run's choice would win over the stored one at the next Awake.
  runLanguage.reset();
  LocalizationSystem::language = language;
  engine::Preferences::Shared().SetInt(kPrefsKey, static_cast<int>(language));
  PostNotification(this, ChangedEvent);
}

}  // namespace corvel

ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetEN)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetJP)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetCH)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetBR)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetTC)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetRU)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetSP)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetGR)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetPL)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetIT)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetTR)
ENGINE_REGISTER_METHOD(corvel::LanguageSetter, SetFR)
