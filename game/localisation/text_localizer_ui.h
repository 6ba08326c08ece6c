/*
 * Declares the label component, which joins an authored key to a Text found at start.
 */
#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Text;
}

namespace corvel {

// Keeps a fixed label in the current language.
class TextLocalizerUI : public engine::Component {
  ENGINE_COMPONENT(TextLocalizerUI, engine::Component)
 public:
  // Not an authored field: Start looks it up on the own game object.
  engine::Ref<engine::Text> tmp;
  LocalizedString localizedString;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  void OnLanguageChanged();

 private:
  // Stops a repeated Start from adding a second observer.
  bool _observing = false;
};

}  // namespace corvel
