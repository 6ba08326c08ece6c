#include "game/combat/spawning/horde_spawner.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/combat/ai/ai_component.h"
#include "game/core/object_pooler.h"
#include "game/core/rounding.h"
#include "game/player/health.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(HordeSpawner)

void HordeSpawner::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerTransform", playerTransform);
  a.Field("spawnRadius", spawnRadius);
  a.Field("spawnRateMulitplier", spawnRateMulitplier);
  a.Field("healthMultiplier", healthMultiplier);
  a.Field("eliteHealthMultiplier", eliteHealthMultiplier);
  a.Field("enemyDamage", enemyDamage);
  a.Field("eliteDamage", eliteDamage);
  a.Field("speedMultiplier", speedMultiplier);
  a.Field("eliteSpeedMultiplier", eliteSpeedMultiplier);
}

void HordeSpawner::Start() { OP = ObjectPooler::SharedInstance; }

ObjectPooler* HordeSpawner::Pooler() {
  // The map initialiser may hand over the schedule before this component's own Start.
  if (!OP) OP = ObjectPooler::SharedInstance;
  return OP.Get();
}

void HordeSpawner::LoadSpawners(const std::vector<SpawnSession>& spawnSessions) {
  // Left running, an earlier window would open an entry of the new list by its old index.
  for (engine::RoutineHandle window : _windows) StopRoutine(window);
  _windows.clear();
  _windows.reserve(spawnSessions.size());
  _spawnSessionOriginData = spawnSessions;
  _activeSpawners.clear();
  _activeSpawners.reserve(_spawnSessionOriginData.size());
  _spawnDic.assign(_spawnSessionOriginData.size(), 0);
  for (int i = 0; i < static_cast<int>(_spawnSessionOriginData.size()); ++i) {
    _windows.push_back(StartRoutine(SessionWindow(i)));
  }
}

engine::Routine HordeSpawner::SessionWindow(int session) {
  co_await engine::WaitForSeconds(_spawnSessionOriginData[session].startTime);
  // A zero timer goes negative in the first Update with time passing, so the first request comes
  // as soon as the window opens.
  _spawnSessionOriginData[session].timer = 0;
  _activeSpawners.push_back(session);
  co_await engine::WaitForSeconds(_spawnSessionOriginData[session].duration);
  // Requests already made are still placed.
  std::erase(_activeSpawners, session);
}

void HordeSpawner::Update() {
  // Requesting first lets a new request be placed in the same frame.
  Request();
  Place();
}

void HordeSpawner::Request() {
  const float delta = engine::Time::deltaTime();
  for (int index : _activeSpawners) {
    SpawnSession& session = _spawnSessionOriginData[index];
    session.timer -= delta;
    if (session.timer >= 0) continue;
    // A request refused by the maximum waits for the next cooldown.
    if (CountActiveObjects(session.objectPoolTag) < session.maximum) {
      // Single precision, like the authored values: 1.15 × 20 gives 23 here, while the same float
      // 1.15 widened to double gives 22.99999... and would floor to 22.
      _spawnDic[index] += FloorToInt(spawnRateMulitplier * static_cast<float>(session.numPerSpawn));
    }
    // Added, not assigned, so the overshoot carries over: a timer at -0.25 with a cooldown of 2
    // becomes 1.75.
    session.timer += session.spawnCooldown;
  }
}

void HordeSpawner::Place() {
  int placed = 0;
  for (int i = 0; i < static_cast<int>(_spawnSessionOriginData.size()); ++i) {
    if (_spawnDic[i] <= 0) continue;
    --_spawnDic[i];
    const SpawnSession& session = _spawnSessionOriginData[i];
    // A take the pool refused uses up its request but places nothing, so it leaves its turn.
    if (Spawn(session.objectPoolTag, session.HP, session.isElite) &&
        ++placed == kPlacementsPerFrame) {
      return;
    }
  }
}

bool HordeSpawner::Spawn(std::string_view objectPoolTag, int HP, bool isElite) {
  ObjectPooler* pooler = Pooler();
  if (!pooler) return false;
  engine::Transform* monster = pooler->GetPooledObject(objectPoolTag);
  if (!monster) return false;

  engine::Vec3 center =
      playerTransform ? playerTransform->transform().position() : transform().position();
  engine::Vec2 offset = engine::Random::insideUnitCircle().Normalized() * spawnRadius;
  monster->SetPosition({center.x + offset.x, center.y + offset.y, center.z});

  engine::GameObject* go = monster->gameObject();
  if (auto* health = go->GetComponent<Player::Health>()) {
    float m = isElite ? eliteHealthMultiplier : healthMultiplier;
    health->SetMaxHP(FloorToInt(m * static_cast<float>(HP)));
  }
  if (auto* ai = go->GetComponent<AIComponent>()) {
    float s = isElite ? eliteSpeedMultiplier : speedMultiplier;
    ai->damageToPlayer = isElite ? eliteDamage : enemyDamage;
    ai->maxMoveSpeed = ai->baseMaxMoveSpeed * s;
    ai->acceleration = ai->baseAcceleration * s;
  }
  go->SetActive(true);
  return true;
}

int HordeSpawner::CountActiveObjects(std::string_view objectPoolTag) const {
  // A const method cannot store the pooler, so the fallback is used without caching it. With no
  // pooler at all the count is 0.
  const ObjectPooler* pooler = OP.Get() ? OP.Get() : ObjectPooler::SharedInstance;
  return pooler ? pooler->GetPoolActiveCount(objectPoolTag) : 0;
}

}  // namespace corvel
