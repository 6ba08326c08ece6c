/*
 * Counts the rounds in hand and tells listeners about changes. The maximum is asked from the gun
 * at each use, so it follows the hero's stats. Start subscribes to the MaxAmmo stat and OnDestroy
 * unsubscribes.
 */
#include "game/player/ammo.h"

#include <algorithm>

#include "engine/data/type_registry.h"
#include "game/core/stats_holder.h"
#include "game/player/gun.h"
#include "game/player/player_controller.h"

namespace corvel::Player {

void Ammo::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("gun", gun);
  a.Field("OnReload", OnReload);
  a.Field("OnAmmoChanged", OnAmmoChanged);
  a.Field("OnMaxAmmoChanged", OnMaxAmmoChanged);
}

// Full from the start, so nothing reads an empty magazine before the first frame; Start fills
// it again and tells the listeners.
void Ammo::Awake() { amount = maxAmmo(); }

void Ammo::Start() {
  Reload();
  OnAmmoChanged.Invoke(amount);
  OnMaxAmmoChanged.Invoke(maxAmmo());
  Gun* g = gun.Get();
  PlayerController* hero = g ? g->player.Get() : nullptr;
  if (hero) {
    // Kept so that OnDestroy can unsubscribe without going through gun and player again.
    _maxAmmoStat = &hero->stats[StatType::MaxAmmo];
    _maxAmmoStat->ChangedEvent.AddListener(
        Event<StatMod&>::Listener::Of<&Ammo::OnMaxAmmoStatChanged>(this));
  }
}

void Ammo::OnDestroy() {
  if (_maxAmmoStat) {
    _maxAmmoStat->ChangedEvent.RemoveListener(
        Event<StatMod&>::Listener::Of<&Ammo::OnMaxAmmoStatChanged>(this));
    _maxAmmoStat = nullptr;
  }
}

int Ammo::maxAmmo() const {
  const Gun* g = gun.Get();
  // Without a gun the maximum is 1.
  return g ? g->maxAmmo() : 1;
}

void Ammo::Reload() {
  amount = maxAmmo();
  OnAmmoChanged.Invoke(amount);
  OnReload.Invoke();
}

void Ammo::UseAmmo(int a) {
  if (infiniteAmmo.value()) return;
  // With a maximum of 6, using 3 of 2 rounds gives 0, not -1. If the maximum has dropped from 8 to
  // 6, using 1 of 8 gives 6.
  amount = std::clamp(amount - a, 0, maxAmmo());
  OnAmmoChanged.Invoke(amount);
}

// Works during infinite ammo too; 5 rounds plus 3 stop at a maximum of 6.
void Ammo::GainAmmo(int value) {
  amount = std::clamp(amount + value, 0, maxAmmo());
  OnAmmoChanged.Invoke(amount);
}

void Ammo::OnMaxAmmoStatChanged() { OnMaxAmmoChanged.Invoke(maxAmmo()); }

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT_ORDERED(corvel::Player::Ammo, 20)
ENGINE_REGISTER_METHOD(corvel::Player::Ammo, Reload)
ENGINE_REGISTER_METHOD(corvel::Player::Ammo, UseAmmo)
ENGINE_REGISTER_METHOD(corvel::Player::Ammo, GainAmmo)
