/*
 * Adds an icon for each powerup taken. Start first goes through the powerups the score calculator
 * already holds, then observes the notification, whose sender is the powerup. Both ways lead to
 * AddIcon, which copies the template under this object and hands the powerup to the bindings on
 * the copy.
 */
#include "game/ui/hud/powerup_list_ui.h"

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/battle/score_calculator.h"
#include "game/core/notification_center.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(PowerupListUI)

void PowerupListUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("iconTemplate", iconTemplate);
}

void PowerupListUI::Start() {
  if (const Core::ScoreCalculator* score = Core::ScoreCalculator::SharedInstance) {
    for (Powerup* powerup : score->appliedPowerups()) AddIcon(powerup);
  }
  AddObserver(Handler::Of<&PowerupListUI::OnPowerupApplied>(this), Powerup::AppliedNotifcation);
  _observing = true;
}

void PowerupListUI::OnDestroy() {
  // A list whose panel was never opened may be destroyed without having started, and then it has
  // no observer to remove.
  if (!_observing) return;
  RemoveObserver(Handler::Of<&PowerupListUI::OnPowerupApplied>(this), Powerup::AppliedNotifcation);
  _observing = false;
}

void PowerupListUI::OnPowerupApplied(const AnyRef& sender, const AnyRef&) {
  AddIcon(sender.As<Powerup>());
}

void PowerupListUI::AddIcon(Powerup* powerup) {
  const engine::GameObject* original = iconTemplate.Get();
  if (!original) {
    engine::Log::Error("PowerupListUI: the icon template is not set");
    return;
  }
  engine::GameObject* icon = engine::Instantiate(*original, &transform());
  if (!icon) return;
  icon->transform().SetLocalScale({1, 1, 1});
  ++_iconCount;
  if (!powerup) return;
  // Every binding of a powerup on the copy: its icon, and its name where the entry shows one.
  _bindings.clear();
  // The vector is a member only so that its storage is reused; left uncleared, it could hand this
  // powerup to the bindings of earlier icons.
  icon->GetComponents(_bindings);
  for (DataUIBinding<Powerup>* binding : _bindings) binding->SetData(powerup);
}

}  // namespace corvel::UI
