#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace corvel {

class ObjectPooler;

// Releases monsters from a monster: one copy of the template at each spawn point, bursting
// outward from the spawner.
class Spawner : public engine::Component {
  ENGINE_COMPONENT(Spawner, engine::Component)
 public:
  float initialSpeed = 0;
  engine::AssetRef<engine::GameObject> spawnedObject;
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;

  void Fields(engine::Archive& a) override;
  void Start() override;

  // One object per spawn point; a point whose take the pool refuses gets none.
  void Spawn();

 private:
  engine::Ref<ObjectPooler> OP;
};

}  // namespace corvel
