/*
 * Two runes that end in Rune::DropHPPickup, each led there by a different event. GrowthRune
 * listens to the hero's experience component and drops after a short delay at certain levels.
 * DropHPOnKillRune observes death events and counts them towards a threshold that shrinks with its
 * level. Both undo their registration in OnDestroy.
 */
#include "game/progression/runes/hp_drop_runes.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_xp.h"

namespace corvel::RuneSystem {

void GrowthRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("xpMultiplierPerLevel", xpMultiplierPerLevel);
  a.Field("levelPerHPDrop", levelPerHPDrop);
  a.Field("hpPickupTag", hpPickupTag);
}

void GrowthRune::Init() {
  Player::PlayerController* hero = player.Get();
  _xp = hero ? hero->gameObject()->GetComponentInChildren<Player::PlayerXP>(true) : nullptr;
  Player::PlayerXP* xp = _xp.Get();
  // A hero without an experience component leaves the rune idle: no bonus and no listener.
  if (!xp) return;
  // At 0.05 per level, a level-3 rune adds 0.15 to the multiplier.
  xp->xpMultiplier.AddMultiplierBonus(xpMultiplierPerLevel * static_cast<float>(level));
  xp->OnLevelChanged.AddListener(IntEvent::Listener::Of<&GrowthRune::OnLevelChanged>(this));
}

void GrowthRune::OnDestroy() {
  if (Player::PlayerXP* xp = _xp.Get()) {
    xp->OnLevelChanged.RemoveListener(IntEvent::Listener::Of<&GrowthRune::OnLevelChanged>(this));
  }
}

void GrowthRune::OnLevelChanged(int heroLevel) {
  // The zero test has to come first, as it keeps the remainder from dividing by zero. With 5, hero
  // levels 5, 10 and 15 pass and 7 does not.
  if (levelPerHPDrop <= 0 || heroLevel % levelPerHPDrop != 0) return;
  StartRoutine(DropAfterDelay());
}

engine::Routine GrowthRune::DropAfterDelay() {
  co_await engine::WaitForSeconds(kDropDelay);
  // The position is read after the wait, so the pickup appears where the rune's object is by then,
  // not where the level was gained.
  DropHPPickup(hpPickupTag, transform().position());
}

void DropHPOnKillRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("baseKillThreshold", baseKillThreshold);
  a.Field("thresholdReductionPerLevel", thresholdReductionPerLevel);
  a.Field("hpPickupTag", hpPickupTag);
}

int32_t DropHPOnKillRune::killThreshold() const {
  // With 60 and 8, level 3 needs 36 kills and level 7 needs 4; level 8 would give -4 and is held
  // at 1.
  return std::max(baseKillThreshold - thresholdReductionPerLevel * level, 1);
}

void DropHPOnKillRune::Init() {
  _kills = 0;
  AddObserver(Handler::Of<&DropHPOnKillRune::OnDeath>(this), Player::Health::DeathEvent);
}

void DropHPOnKillRune::OnDestroy() {
  RemoveObserver(Handler::Of<&DropHPOnKillRune::OnDeath>(this), Player::Health::DeathEvent);
}

void DropHPOnKillRune::OnDeath(const AnyRef& sender) {
  const auto* dead = sender.As<Player::Health>();
  // A sender that is not a Health returns before the increment and is not counted. At a threshold
  // of 36 the 36th death gets through.
  if (!dead || ++_kills < killThreshold()) return;
  // The count restarts whether or not the pool then hands out a pickup.
  _kills = 0;
  DropHPPickup(hpPickupTag, dead->transform().position());
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::GrowthRune)
ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::DropHPOnKillRune)
