#include "game/ui/hud/despawn_range.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/core/object_pooler.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(DespawnRange)

bool DespawnRange::Despawns(std::string_view tag) {
  return tag.find("Enemy") != std::string_view::npos &&
         tag.find("Champion") == std::string_view::npos &&
         tag.find("Passive") == std::string_view::npos;
}

void DespawnRange::OnCollisionExit2D(const engine::Collision2D& collision) { Left(collision); }

void DespawnRange::OnTriggerExit2D(const engine::Collision2D& collision) { Left(collision); }

void DespawnRange::Left(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->activeSelf() || !Despawns(other->tag())) return;
  // Through the pool, not by switching the monster off: the pool counts only what it was given
  // back, so a monster merely switched off would stay counted as taken (and targeted).
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
    pooler->Release(&other->transform());
  } else {
    other->SetActive(false);
  }
}

}  // namespace corvel::UI
