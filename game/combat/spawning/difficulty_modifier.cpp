/*
 * Implements the difficulty modifiers as data assets, each adjusting one value of the horde
 * spawner, the boss spawner or the game. The base supplies empty hooks, and a subclass overrides
 * just the one it needs. The spawner and powerup changes are running sums, so several modifiers of
 * a kind accumulate. The timed damage modifier differs in that its change waits inside a routine.
 */
#include "game/combat/spawning/difficulty_modifier.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/battle/game_controller.h"
#include "game/battle/game_timer.h"
#include "game/combat/spawning/boss_spawner.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/player/player_xp.h"

namespace corvel {

ENGINE_REGISTER_ASSET(DifficultyModifier)
ENGINE_REGISTER_ASSET(SmallEnemyHPModifier)
ENGINE_REGISTER_ASSET(SmallEnemySpawnModifier)
ENGINE_REGISTER_ASSET(SmallEnemySpeedModifier)
ENGINE_REGISTER_ASSET(EliteHPModifier)
ENGINE_REGISTER_ASSET(EliteDamageModifier)
ENGINE_REGISTER_ASSET(EliteSpeedModifier)
ENGINE_REGISTER_ASSET(EnemyDamageModifierAfterTime)
ENGINE_REGISTER_ASSET(BossHPModifier)
ENGINE_REGISTER_ASSET(BossDamageModifier)
ENGINE_REGISTER_ASSET(BossCDRModifier)
ENGINE_REGISTER_ASSET(ReducePowerupChoicesModifier)
ENGINE_REGISTER_ASSET(ReduceXPModifier)

void DifficultyModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("descriptionStringID", descriptionStringID);
}

// Empty rather than pure, so a modifier that changes one target can ignore the other two.
void DifficultyModifier::ModifyHordeSpawner(HordeSpawner&) {}
void DifficultyModifier::ModifyBossSpawner(BossSpawner&) {}
void DifficultyModifier::ModifyGame(Core::GameController&) {}

void SmallEnemyHPModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalHPPercent", additionalHPPercent);
}
void SmallEnemyHPModifier::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  // Two modifiers of 0.25 bring a multiplier of 1 to 1.5, not to 1.5625, since they add and do not
  // multiply.
  hordeSpawner.healthMultiplier += additionalHPPercent;
}

void SmallEnemySpawnModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalSpawnRatePercent", additionalSpawnRatePercent);
}
void SmallEnemySpawnModifier::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  // Scales the batch size of each request; the cooldown between requests stays as authored.
  hordeSpawner.spawnRateMulitplier += additionalSpawnRatePercent;
}

void SmallEnemySpeedModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalSpeedPercent", additionalSpeedPercent);
}
void SmallEnemySpeedModifier::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  // Applied to the base acceleration as well as the base top speed when a monster is placed.
  hordeSpawner.speedMultiplier += additionalSpeedPercent;
}

void EliteHPModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalHPPercent", additionalHPPercent);
}
void EliteHPModifier::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  hordeSpawner.eliteHealthMultiplier += additionalHPPercent;
}

void EliteDamageModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalDamage", additionalDamage);
}
void EliteDamageModifier::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  // A flat amount of damage, unlike the elite health and speed changes, which are fractions added
  // to a multiplier.
  hordeSpawner.eliteDamage += additionalDamage;
}

void EliteSpeedModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalSpeedPercent", additionalSpeedPercent);
}
void EliteSpeedModifier::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  hordeSpawner.eliteSpeedMultiplier += additionalSpeedPercent;
}

void EnemyDamageModifierAfterTime::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalDamage", additionalDamage);
  a.Field("timeRemainingToActivate", timeRemainingToActivate);
}
void EnemyDamageModifierAfterTime::ModifyHordeSpawner(HordeSpawner& hordeSpawner) {
  // The routine runs on the spawner it will change; this call itself raises nothing yet.
  hordeSpawner.StartRoutine(RaiseDamage(hordeSpawner));
}
engine::Routine EnemyDamageModifierAfterTime::RaiseDamage(HordeSpawner& hordeSpawner) const {
  // One frame first: the map's time limit is set before the first frame too.
  co_await engine::NextFrame{};
  const Core::GameTimer* timer = Core::GameTimer::SharedInstance;
  // A run without a time limit has no "time remaining" to wait for.
  if (!timer || !timer->hasTimeLimit()) co_return;
  // With a limit of 600 and 60 remaining, the wait is 540 seconds, counted from the frame after
  // the start.
  co_await engine::WaitForSeconds(timer->timeLimit - timeRemainingToActivate);
  // Monsters already placed keep their damage, because the spawner copies enemyDamage when it
  // places one.
  hordeSpawner.enemyDamage += additionalDamage;
}

void BossHPModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalHPPercent", additionalHPPercent);
}
void BossHPModifier::ModifyBossSpawner(BossSpawner& bossSpawner) {
  // Read when a boss is placed, where it scales the template's authored health.
  bossSpawner.healthMultiplier += additionalHPPercent;
}

void BossDamageModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("additionalDamage", additionalDamage);
}
void BossDamageModifier::ModifyBossSpawner(BossSpawner& bossSpawner) {
  bossSpawner.enemyDamage += additionalDamage;
}

void BossCDRModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("cooldownReduction", cooldownReduction);
}
void BossCDRModifier::ModifyBossSpawner(BossSpawner& bossSpawner) {
  // This raises the divisor of the cooldown: a value of 0.25 takes the rate from 1 to 1.25, so 10
  // seconds become 8, a cut of 20 percent.
  bossSpawner.cooldownRate += cooldownReduction;
}

void ReducePowerupChoicesModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("amountToReduce", amountToReduce);
}
void ReducePowerupChoicesModifier::ModifyGame(Core::GameController& gameController) {
  gameController.numPowerupChoices -= amountToReduce;
}

void ReduceXPModifier::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("xpReduction", xpReduction);
}
void ReduceXPModifier::ModifyGame(Core::GameController& gameController) {
  if (Player::PlayerXP* xp = gameController.playerXP.Get()) {
    // A reduction of 0.2 passes the factor 0.8.
    xp->xpMultiplier.AddMultiplierReduction(1 - xpReduction);
  }
}

}  // namespace corvel
