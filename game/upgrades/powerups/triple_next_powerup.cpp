/*
 * Waits for the next powerup notification, grants that powerup twice more and destroys its own
 * object. While it lives, the static count makes PowerupGenerator hold back its source.
 */
#include "game/upgrades/powerups/triple_next_powerup.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/core/notification_center.h"
#include "game/player/player_controller.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel {

void TripleNextPowerup::Start() {
  ++count;
  AddObserver(Handler::Of<&TripleNextPowerup::OnPowerupApplied>(this), Powerup::AppliedNotifcation);
  player = GetComponentInParent<Player::PlayerController>();
}

void TripleNextPowerup::OnDestroy() {
  // Reset rather than decremented: any triple going ends the hold on "Assassin".
  count = 0;
  RemoveObserver(Handler::Of<&TripleNextPowerup::OnPowerupApplied>(this),
                 Powerup::AppliedNotifcation);
}

void TripleNextPowerup::OnPowerupApplied(const AnyRef& sender) {
  if (used) return;
  auto* powerup = sender.As<Powerup>();
  Player::PlayerController* hero = player.Get();
  if (!powerup || !hero) return;
  // Set before the grants, because both post the notification this handler observes and would
  // otherwise trigger it again.
  used = true;
  powerup->ApplyAndNotify(*hero->gameObject());
  powerup->ApplyAndNotify(*hero->gameObject());
  gameObject()->Destroy();
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::TripleNextPowerup)
