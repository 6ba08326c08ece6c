/*
 * Counts the gun's shots and switches a stat boost on the hero on and off around every n-th one.
 * Init listens to the gun, OnShoot counts, and Boost adds or takes back the bonuses, with _boosted
 * recording which state the stats are in.
 */
#include "game/progression/runes/cadence_rune.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/core/stats_holder.h"
#include "game/player/gun.h"
#include "game/player/player_controller.h"

namespace corvel::RuneSystem {

void CadenceRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("bonusStatsPerLevel", bonusStatsPerLevel);
  a.Field("shotsPerBuff", shotsPerBuff);
}

void CadenceRune::Init() {
  Player::PlayerController* hero = player.Get();
  // Kept so that OnDestroy detaches from this same gun, whatever gun the hero holds by then.
  _gun = hero ? hero->gun.Get() : nullptr;
  if (Player::Gun* gun = _gun.Get()) gun->OnShoot.AddListener(this, [this] { OnShoot(); });
}

void CadenceRune::OnDestroy() {
  if (Player::Gun* gun = _gun.Get()) gun->OnShoot.RemoveListener(this);
}

void CadenceRune::OnShoot() {
  // With n = 4 the boost goes on at the third report and off at the fourth, which restarts the
  // count.
  const int32_t n = std::max(shotsPerBuff, kMinShotsPerBuff);
  ++_shots;
  if (_shots == n - 1) {
    Boost(+1);
  } else if (_shots >= n) {
    Boost(-1);
    _shots = 0;
  }
}

void CadenceRune::Boost(int sign) {
  Player::PlayerController* hero = player.Get();
  // Asking for the state already in force does nothing, so bonuses never stack and are never taken
  // back twice.
  if (!hero || _boosted == (sign > 0)) return;
  _boosted = sign > 0;
  // At 0.1 per level and level 3 this is +0.3 going on and -0.3 coming off. The two cancel only if
  // level and bonusStatsPerLevel stay the same in between.
  const float bonus = static_cast<float>(sign) * bonusStatsPerLevel * static_cast<float>(level);
  hero->stats[StatType::Piercing].AddFlatBonus(sign * kPiercing);
  hero->stats[StatType::ProjectileSize].AddMultiplierBonus(bonus);
  hero->stats[StatType::BulletDamage].AddMultiplierBonus(bonus);
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::CadenceRune)
