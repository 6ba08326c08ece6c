/*
 * Fetches an object from the shared pooler by tag and moves it to this component's position. A
 * missing pooler is logged as an error, while a null result is passed over silently.
 */
#include "game/core/spawn_from_object_pool.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/core/object_pooler.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(SpawnFromObjectPool)

void SpawnFromObjectPool::Spawn(std::string_view objectPoolTag) {
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  if (!pooler) {
    engine::Log::Errorf("{} cannot spawn '{}': there is no object pooler", gameObject()->name(),
                        objectPoolTag);
    return;
  }
  engine::Transform* spawned = pooler->GetPooledObject(objectPoolTag);
  // Only the position is set here.
  if (spawned) spawned->SetPosition(transform().position());
}

}  // namespace corvel
