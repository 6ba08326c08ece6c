#pragma once

#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/combat/spawning/spawn_session.h"

namespace corvel {

class ObjectPooler;

// Runs a map's monster schedule: each entry opens and closes its own window, open entries
// request monsters on their cooldown, and requests are placed on a circle around the hero, at
// most three a frame (one per entry, earlier entries first). The multipliers scale what is
// placed; difficulty modifiers raise them.
class HordeSpawner : public engine::Component {
  ENGINE_COMPONENT(HordeSpawner, engine::Component)
 public:
  // Monsters placed per frame at most.
  static constexpr int kPlacementsPerFrame = 3;

  engine::Ref<engine::GameObject> playerTransform;
  float spawnRadius = 0;
  float spawnRateMulitplier = 1;
  float healthMultiplier = 1;
  float eliteHealthMultiplier = 1;
  int enemyDamage = 1;
  int eliteDamage = 1;
  float speedMultiplier = 1;
  float eliteSpeedMultiplier = 1;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void Update() override;

  // Takes the map's schedule (called once, before the first frame) and starts every entry's
  // window. The windows of an earlier schedule stop first.
  void LoadSpawners(const std::vector<SpawnSession>& spawnSessions);
  // Places one monster of the pool; nothing when the pool refuses. True when one was placed.
  bool Spawn(std::string_view objectPoolTag, int HP, bool isElite);
  // Monsters of the pool taken now.
  int CountActiveObjects(std::string_view objectPoolTag) const;

  // The loaded schedule, in map order.
  const std::vector<SpawnSession>& spawnSessions() const { return _spawnSessionOriginData; }
  // Indices into spawnSessions() of the entries whose window is open, in opening order.
  const std::vector<int>& activeSpawners() const { return _activeSpawners; }
  // Monsters requested and not yet placed, per entry of spawnSessions().
  int Pending(int session) const { return _spawnDic[session]; }

 private:
  engine::Routine SessionWindow(int session);
  void Request();
  void Place();
  ObjectPooler* Pooler();

  engine::Ref<ObjectPooler> OP;
  std::vector<SpawnSession> _spawnSessionOriginData;
  std::vector<int> _activeSpawners;
  std::vector<int> _spawnDic;
  // The window routines of the loaded schedule; other routines on this object are not ours.
  std::vector<engine::RoutineHandle> _windows;
};

}  // namespace corvel
