#pragma once

#include <array>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/localisation/localization_system.h"

namespace engine {
class Archive;
class Button;
}  // namespace engine

namespace corvel {

// The language panel: a press on a language's button runs that language's action on the scene's
// LanguageSetter. The current language's button is marked, and it is the one the keys start on
// and the one a cancel presses, so backing out keeps the language.
class LanguageMenu : public engine::Component {
  ENGINE_COMPONENT(LanguageMenu, engine::Component)
 public:
  // In the order of the languages' values (English, Japanese, Chinese, ...).
  std::array<engine::Ref<engine::Button>, LocalizationSystem::kLanguageCount> buttons;
  // The text colour of the current language's button and of the others.
  engine::Color chosenColor = engine::Color::White();
  engine::Color otherColor = engine::Color::White();

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  // Logged and ignored when the scene has no LanguageSetter.
  void Choose(Language language);
  void OnLanguageChanged();

 private:
  bool _listening = false;
};

}  // namespace corvel
