/*
 * Hands objects back to the shared pooler, or deactivates them when no pooler exists.
 */
#include "game/combat/effects/pool_return.h"

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "game/core/object_pooler.h"

namespace corvel {

void ReturnToPool(engine::Component& c) {
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
    pooler->Release(&c.transform());
  } else {
    c.gameObject()->SetActive(false);
  }
}

void ReturnToPoolAfterRoutine(engine::Component& c) {
  // The lambda holds c by reference, so c must outlive the delay.
  c.Invoke("ReturnToPool", 0, [&c] { ReturnToPool(c); });
}

}  // namespace corvel
