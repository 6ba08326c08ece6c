/*
 * Registers a template with the shared object pooler at start, then on every Spawn call takes a
 * pooled copy for each spawn point and sends it away from the spawner. Start has to run before
 * Spawn, since it fills the pooler reference that Spawn checks.
 */
#include "game/combat/spawning/spawner.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/core/object_pooler.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(Spawner)
ENGINE_REGISTER_METHOD(Spawner, Spawn)

void Spawner::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("initialSpeed", initialSpeed);
  a.Field("spawnedObject", spawnedObject);
  a.Field("spawnPoints", spawnPoints);
}

void Spawner::Start() {
  OP = ObjectPooler::SharedInstance;
  if (ObjectPooler* pooler = OP.Get(); pooler && spawnedObject) {
    // The template's name is the pool key, and Spawn asks for copies with that same name.
    pooler->AddObject(spawnedObject->name(), spawnedObject.Get(), -1, 99999, 0);
  }
}

void Spawner::Spawn() {
  ObjectPooler* pooler = OP.Get();
  if (!pooler || !spawnedObject) {
    engine::Log::Errorf("{} cannot spawn: it has no object pooler or no object to spawn",
                        gameObject()->name());
    return;
  }
  const engine::Vec3 origin = transform().position();
  for (const engine::Ref<engine::GameObject>& point : spawnPoints) {
    if (!point) continue;
    engine::Transform* spawned =
        pooler->GetPooledObject(spawnedObject->name(), point->transform().position());
    if (!spawned) continue;
    if (auto* mover = spawned->gameObject()->GetComponent<MoveComponent2D>()) {
      engine::Vec3 away = spawned->position() - origin;
      // Height in z is dropped before normalizing, so an offset of (3, 4) with initialSpeed 10
      // gives (6, 8).
      mover->SetVector(engine::Vec2{away.x, away.y}.Normalized() * initialSpeed);
    }
  }
}

}  // namespace corvel
