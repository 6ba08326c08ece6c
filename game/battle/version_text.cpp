/*
 * Fills the label once, in Awake, so a later change to the build number does not reach it; without
 * settings the label keeps the text it had.
 */
#include "game/battle/version_text.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/battle/version_style.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(VersionText)

void VersionText::Awake() {
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) {
    engine::Log::Error("VersionText: its object has no Text");
    return;
  }
  if (const VersionStyle* settings = VersionStyle::Get()) label->SetText(settings->VersionText());
}

}  // namespace corvel::Core
