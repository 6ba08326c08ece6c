#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class Text;
}  // namespace engine

namespace corvel::UI {

// A whole number on the HUD in the text of its object: after its label in the current language
// ("Lv 3"), or over its maximum ("5/6"). Drawn again when the number, the maximum or the
// language changes, into the text's own buffer, so steady play allocates nothing.
class NumberLabel : public engine::Component {
  ENGINE_COMPONENT(NumberLabel, engine::Component)
 public:
  LocalizedString label;  // none: the number alone
  int value = 0;
  bool showMax = false;
  int max = 0;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  // Bound in the scene to the events that carry the number (an inactive HUD still takes them).
  void SetValue(int v);
  void SetMax(int m);
  void OnLanguageChanged() { Redraw(); }

 private:
  void Redraw();

  engine::Ref<engine::Text> _text;
  bool _observing = false;
};

}  // namespace corvel::UI
