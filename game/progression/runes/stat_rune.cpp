#include "game/progression/runes/stat_rune.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/core/stats_holder.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/upgrades/powerups/derived_stats.h"

namespace corvel::RuneSystem {

void StatRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("statChanges", statChanges);
}

void StatRune::Init() { ChangeStats(+1); }

void StatRune::ChangeStats(int sign) {
  Player::PlayerController* hero = player.Get();
  if (!hero) return;
  for (const StatChange& change : statChanges) {
    for (int32_t i = 0; i < level; ++i) {
      if (sign > 0) {
        ApplyStatChange(hero->stats, change);
      } else if (!RevertStatChange(hero->stats, change) && change.value > -1) {
        // Dividing by the factor the reduction was multiplied by restores it exactly.
        hero->stats[change.type].AddMultiplierReduction(1 / (1 + change.value));
      }
      RefreshDerivedValue(*hero, change.type, MaxHPFloor::One);
    }
  }
}

void HPThresholdStatRune::Init() {
  statsActive = false;
  Player::PlayerController* hero = player.Get();
  if (!hero) return;
  playerHealth = hero->playerHealth.Get();
  if (Player::Health* health = playerHealth.Get()) {
    health->onHealthChange.AddListener(
        IntEvent::Listener::Of<&HPThresholdStatRune::OnHealthChange>(this));
  }
}

void HPThresholdStatRune::OnDestroy() {
  if (Player::Health* health = playerHealth.Get()) {
    health->onHealthChange.RemoveListener(
        IntEvent::Listener::Of<&HPThresholdStatRune::OnHealthChange>(this));
  }
}

void HPThresholdStatRune::OnHealthChange(int hp) {
  const Player::Health* health = playerHealth.Get();
  if (!health) return;
  const bool above = hp > health->maxHP() / 2;
  if (above == statsActive) {
    // The flag flips before the stats move: a MaxHP entry reports hit points again from inside
    // the change, and that report must see the new state.
    statsActive = !above;
    ChangeStats(above ? -1 : +1);
  }
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::StatRune)
ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::HPThresholdStatRune)
