/*
 * Holds one target and bends the mover's velocity toward it step by step. Enabling picks a target
 * through the pooler; FixedUpdate picks again when the target is missing or inactive, and
 * otherwise adds to the current velocity, so the old heading gives way gradually. Without a pooler
 * or a mover the flight is left unchanged.
 */
#include "game/combat/projectiles/homing_projectile.h"

#include <limits>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/core/object_pooler.h"

namespace corvel {

void HomingProjectile::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("moveComponent", moveComponent);
  a.Field("acceleration", acceleration);
}

void HomingProjectile::OnEnable() { PickTarget(); }

void HomingProjectile::PickTarget() {
  constexpr float kAnywhere = std::numeric_limits<float>::infinity();
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  engine::Transform* found =
      pooler ? pooler->GetRandomEnmey(transform().position(), {kAnywhere, kAnywhere}) : nullptr;
  _target = found ? found->gameObject() : nullptr;
}

void HomingProjectile::FixedUpdate() {
  engine::GameObject* target = _target.Get();
  if (!target || !target->activeInHierarchy()) {
    PickTarget();
    return;
  }
  MoveComponent2D* mover = moveComponent.Get();
  if (!mover) return;
  const engine::Vec2 toward =
      (target->transform().position().xy() - transform().position().xy()).Normalized();
  // Adds to the velocity without a cap here: acceleration 10 over a 0.02 s step adds 0.2 units per
  // second toward the target.
  mover->SetVector(mover->vector() + toward * (acceleration * engine::Time::deltaTime()));
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::HomingProjectile)
