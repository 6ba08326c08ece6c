/*
 * Applies the stat changes of its base class, then places copies of a template under the target.
 */
#include "game/upgrades/powerups/attach_template_powerup.h"

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace corvel::PowerupSystem {

void AttachTemplatePowerup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("templateToAttach", templateToAttach);
  a.Field("amountToAttach", amountToAttach);
  a.Field("posOffset", posOffset);
}

void AttachTemplatePowerup::Apply(engine::GameObject& target) {
  // The stats come first, so they count even when the template is missing and the method stops
  // below.
  StatPowerup::Apply(target);
  const engine::GameObject* original = templateToAttach.Get();
  if (!original) {
    engine::Log::Errorf("Powerup '{}' has no template to attach", name());
    return;
  }
  // An amount of zero or less attaches nothing.
  for (int32_t i = 0; i < amountToAttach; ++i) {
    engine::GameObject* copy = engine::Instantiate(*original, &target.transform());
    // Relative to the target, so copies move with it. All of them get the same offset and start in
    // the same spot.
    copy->transform().SetLocalPosition(posOffset);
  }
}

}  // namespace corvel::PowerupSystem

ENGINE_REGISTER_ASSET(corvel::PowerupSystem::AttachTemplatePowerup)
