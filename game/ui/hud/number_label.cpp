/*
 * Writes a number into the Text on the same object. The setters store their number and call
 * Redraw, which rebuilds the whole string from the current label, value and maximum, so the events
 * may come in either order and even before Start. Start draws the current numbers and begins to
 * observe language changes.
 */
#include "game/ui/hud/number_label.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/notification_center.h"
#include "game/localisation/language_setter.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(NumberLabel)
ENGINE_REGISTER_METHOD(NumberLabel, SetValue)
ENGINE_REGISTER_METHOD(NumberLabel, SetMax)

void NumberLabel::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("label", label);
  a.Field("value", value);
  a.Field("showMax", showMax);
  a.Field("max", max);
}

void NumberLabel::Start() {
  Redraw();
  if (_observing) return;
  AddObserver(Handler::Of<&NumberLabel::OnLanguageChanged>(this), LanguageSetter::ChangedEvent);
  _observing = true;
}

void NumberLabel::OnDestroy() {
  // A label destroyed before its Start never registered, so there is no observer to remove.
  if (!_observing) return;
  RemoveObserver(Handler::Of<&NumberLabel::OnLanguageChanged>(this), LanguageSetter::ChangedEvent);
  _observing = false;
}

void NumberLabel::SetValue(int v) {
  value = v;
  Redraw();
}

void NumberLabel::SetMax(int m) {
  max = m;
  Redraw();
}

void NumberLabel::Redraw() {
  // Looked up here rather than when woken: the events come while the HUD is still hidden.
  if (!_text) _text = gameObject()->GetComponent<engine::Text>();
  engine::Text* text = _text.Get();
  if (!text) return;
  std::string& out = text->text;
  out.clear();
  const std::string_view prefix = label.value();
  if (!prefix.empty()) {
    out.append(prefix);
    out.push_back(' ');
  }
  // The label and the maximum can be combined: label "HP", value 5 and max 6 give "HP 5/6".
  // Without showMax, a new maximum is stored but changes nothing on screen.
  if (showMax) {
    fmt::format_to(std::back_inserter(out), "{}/{}", value, max);
  } else {
    fmt::format_to(std::back_inserter(out), "{}", value);
  }
}

}  // namespace corvel::UI
