#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/combat/spawning/spawn_session.h"

namespace corvel {

class ObjectPooler;

// Brings a map's bosses at their times, each with an arena object placed around the hero.
class BossSpawner : public engine::Component {
  ENGINE_COMPONENT(BossSpawner, engine::Component)
 public:
  engine::Ref<engine::GameObject> playerTransform;
  engine::AssetRef<engine::GameObject> arenaMonsterTemplate;
  float healthMultiplier = 1;
  int enemyDamage = 1;
  // Divides the bosses' special cooldowns.
  float cooldownRate = 1;

  void Fields(engine::Archive& a) override;
  void Start() override;

  // Registers the arena's and every boss's pool and starts one timed arrival per boss (called
  // once, before the first frame). The arrivals of an earlier list stop first.
  void LoadSpawners(const std::vector<BossSpawn>& spawners);

  const std::vector<BossSpawn>& bossSpawns() const { return _bossSpawns; }

 private:
  engine::Routine Arrival(int index);
  void Place(const BossSpawn& spawn);
  ObjectPooler* Pooler();

  engine::Ref<ObjectPooler> OP;
  std::vector<BossSpawn> _bossSpawns;
  std::vector<engine::RoutineHandle> _arrivals;
};

}  // namespace corvel
