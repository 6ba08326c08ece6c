/*
 * Offers one button per language and colours the label of the current one. A button's position in
 * the list is its Language value. A click runs Choose, which only passes the value to the
 * LanguageSetter; the colours follow when ChangedEvent calls OnLanguageChanged, which reads the
 * language from LocalizationSystem.
 */
#include "game/localisation/language_menu.h"

#include <cstddef>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/selection_scope.h"
#include "game/core/notification_center.h"
#include "game/localisation/language_setter.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(LanguageMenu)

void LanguageMenu::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("buttons", buttons);
  a.Field("chosenColor", chosenColor);
  a.Field("otherColor", otherColor);
}

void LanguageMenu::Start() {
  // Keeps a repeated Start from adding the listeners twice.
  if (_listening) return;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (engine::Button* button = buttons[i].Get()) {
      const auto language = static_cast<Language>(i);
      button->onClick.AddListener(this, [this, language] { Choose(language); });
    }
  }
  AddObserver(Handler::Of<&LanguageMenu::OnLanguageChanged>(this), LanguageSetter::ChangedEvent);
  _listening = true;
  // No event has arrived yet, so the labels are coloured once by hand.
  OnLanguageChanged();
}

void LanguageMenu::OnDestroy() {
  if (!_listening) return;
  for (const auto& ref : buttons) {
    if (engine::Button* button = ref.Get()) button->onClick.RemoveListener(this);
  }
  RemoveObserver(Handler::Of<&LanguageMenu::OnLanguageChanged>(this), LanguageSetter::ChangedEvent);
  _listening = false;
}

void LanguageMenu::Choose(Language language) {
  auto* setter = gameObject()->world().FindFirstOfType<LanguageSetter>();
  if (!setter) {
    engine::Log::Error("There is no LanguageSetter for the language buttons");
    return;
  }
  setter->Set(language);
}

void LanguageMenu::OnLanguageChanged() {
  const auto current = static_cast<size_t>(LocalizationSystem::language);
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* button = buttons[i].Get();
    // An empty entry keeps its slot, so the buttons after it still match their languages.
    if (!button) continue;
    if (auto* label = button->gameObject()->GetComponent<engine::Text>()) {
      label->color = i == current ? chosenColor : otherColor;
    }
  }
  // With 3 buttons and a language value of 3, every label gets otherColor and the scope keeps its
  // earlier selection.
  if (current >= buttons.size()) return;
  if (auto* scope = gameObject()->GetComponent<engine::SelectionScope>()) {
    scope->firstSelected = buttons[current].Get();
    scope->cancelButton = buttons[current].Get();
  }
}

}  // namespace corvel
