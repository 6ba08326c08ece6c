/*
 * Writes the text of localizedString into the Text component of the same game object, in Start and
 * after each language change. _observing pairs the observer added in Start with its removal in
 * OnDestroy.
 */
#include "game/localisation/text_localizer_ui.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/notification_center.h"
#include "game/localisation/language_setter.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(TextLocalizerUI)

void TextLocalizerUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("localizedString", localizedString);
}

void TextLocalizerUI::Start() {
  tmp = gameObject()->GetComponent<engine::Text>();
  OnLanguageChanged();
  if (!_observing) {
    AddObserver(Handler::Of<&TextLocalizerUI::OnLanguageChanged>(this),
                LanguageSetter::ChangedEvent);
    _observing = true;
  }
}

void TextLocalizerUI::OnDestroy() {
  // An object destroyed before its Start has no observer to remove.
  if (!_observing) return;
  RemoveObserver(Handler::Of<&TextLocalizerUI::OnLanguageChanged>(this),
                 LanguageSetter::ChangedEvent);
  _observing = false;
}

void TextLocalizerUI::OnLanguageChanged() {
  // A key that the table lacks blanks the label.
  if (engine::Text* label = tmp.Get()) label->SetText(localizedString.value());
}

}  // namespace corvel
