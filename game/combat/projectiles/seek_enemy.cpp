/*
 * Steers a mover toward a target it keeps choosing for itself. Start looks up the hero among the
 * parents and picks the first target; every physics step then adds acceleration toward that target
 * to the mover's vector, and arriving triggers a new pick.
 */
#include "game/combat/projectiles/seek_enemy.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/core/object_pooler.h"
#include "game/player/player_controller.h"

namespace corvel {

void SeekEnemy::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("moveComponent", moveComponent);
  a.Field("acceleration", acceleration);
  a.Field("seekDistanceX", seekDistanceX);
  a.Field("seekDistanceY", seekDistanceY);
}

void SeekEnemy::Start() {
  if (auto* hero = GetComponentInParent<Player::PlayerController>()) player = hero->gameObject();
  PickTarget();
}

void SeekEnemy::PickTarget() {
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  engine::Transform* monster =
      pooler ? pooler->GetRandomEnmey(transform().position(), {seekDistanceX, seekDistanceY})
             : nullptr;
  // With no monster in range or no pooler, the hero's object becomes the target; without a hero
  // either, the target stays null.
  _target = monster ? monster->gameObject() : player.Get();
}

void SeekEnemy::FixedUpdate() {
  engine::GameObject* target = _target.Get();
  // A missing target costs one step: a new one is picked now and steering resumes on the next.
  if (!target) {
    PickTarget();
    return;
  }
  const engine::Vec2 to = target->transform().position().xy() - transform().position().xy();
  // The old position still steers this step.
  if (to.Magnitude() < kArrivalDistance) PickTarget();
  if (MoveComponent2D* mover = moveComponent.Get()) {
    mover->SetVector(mover->vector() +
                     to.Normalized() * (acceleration * engine::Time::deltaTime()));
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::SeekEnemy)
