#include "game/combat/spawning/boss_spawner.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/combat/ai/ai_component.h"
#include "game/core/object_pooler.h"
#include "game/core/rounding.h"
#include "game/player/health.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(BossSpawner)

namespace {
// Pools made from code: no visible cap, no object made in advance.
constexpr int kPoolLimit = 99999;
}  // namespace

void BossSpawner::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerTransform", playerTransform);
  a.Field("arenaMonsterTemplate", arenaMonsterTemplate);
  a.Field("healthMultiplier", healthMultiplier);
  a.Field("enemyDamage", enemyDamage);
  a.Field("cooldownRate", cooldownRate);
}

void BossSpawner::Start() { OP = ObjectPooler::SharedInstance; }

ObjectPooler* BossSpawner::Pooler() {
  // The map initialiser may hand over the bosses before this component's own Start.
  if (!OP) OP = ObjectPooler::SharedInstance;
  return OP.Get();
}

void BossSpawner::LoadSpawners(const std::vector<BossSpawn>& spawners) {
  // Left running, an earlier arrival would bring a boss of the new list by its old index.
  for (engine::RoutineHandle arrival : _arrivals) StopRoutine(arrival);
  _arrivals.clear();
  _bossSpawns = spawners;
  ObjectPooler* pooler = Pooler();
  if (!pooler) {
    engine::Log::Errorf("{} cannot bring the bosses: there is no object pooler",
                        gameObject()->name());
    return;
  }
  if (engine::GameObject* arena = arenaMonsterTemplate.Get()) {
    pooler->AddObject(arena->name(), arena, -1, kPoolLimit, 0);
  }
  for (int i = 0; i < static_cast<int>(_bossSpawns.size()); ++i) {
    if (engine::GameObject* boss = _bossSpawns[i].bossTemplate.Get()) {
      pooler->AddObject(boss->name(), boss, -1, kPoolLimit, 0);
    }
    _arrivals.push_back(StartRoutine(Arrival(i)));
  }
}

engine::Routine BossSpawner::Arrival(int index) {
  co_await engine::WaitForSeconds(_bossSpawns[index].timeToSpawn);
  Place(_bossSpawns[index]);
}

void BossSpawner::Place(const BossSpawn& spawn) {
  ObjectPooler* pooler = Pooler();
  const engine::GameObject* original = spawn.bossTemplate.Get();
  if (!pooler || !original) return;
  engine::Transform* boss = pooler->GetPooledObject(original->name());
  if (!boss) return;
  engine::Vec3 center =
      playerTransform ? playerTransform->transform().position() : transform().position();
  // spawnPosition is an offset from the hero, or from this object when no hero is set.
  boss->SetPosition(center + spawn.spawnPosition);

  // Scaled from the template's own values: a boss taken again from its pool still carries the
  // previous scaling, which must not compound.
  engine::GameObject* go = boss->gameObject();
  auto* health = go->GetComponent<Player::Health>();
  if (const auto* authored = original->GetComponent<Player::Health>(); health && authored) {
    // With a multiplier of 1.5, an authored 101 becomes 151.5 and is floored to 151.
    health->SetMaxHP(FloorToInt(healthMultiplier * static_cast<float>(authored->maxHP())));
  }
  auto* ai = go->GetComponent<AIComponent>();
  if (const auto* authored = original->GetComponent<AIComponent>(); ai && authored) {
    ai->damageToPlayer = enemyDamage;
    // A rate of 1.25 turns an authored cooldown of 10 into 8.
    ai->specialCooldown = authored->specialCooldown / cooldownRate;
  }
  // Activated last, so the boss becomes active with its position and stats already set.
  go->SetActive(true);

  if (const engine::GameObject* arena = arenaMonsterTemplate.Get()) {
    pooler->GetPooledObject(arena->name(), center);
  }
}

}  // namespace corvel
