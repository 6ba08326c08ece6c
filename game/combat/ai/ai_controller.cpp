#include "game/combat/ai/ai_controller.h"

#include <cmath>
#include <cstdlib>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/prefetch.h"
#include "engine/object/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"
#include "game/battle/game_controller.h"
#include "game/battle/gm_event.h"
#include "game/combat/ai/ai_component.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/core/angles.h"
#include "game/core/object_pooler.h"

namespace corvel {

namespace {
// Monsters this far beyond the view's half extent skip the neighbour query.
constexpr float kFlockMargin = 2;
// How many monsters ahead the steering loop asks for the component, object and mover it will read.
constexpr size_t kSteeringAhead = 8;

// Turns a monster, through its body when physics holds one, writing only real changes (a
// transform write makes physics rebuild the shape).
// The mover cached at registration (no handle lookup in the loop), else the authored one.
MoveComponent2D* MoverOf(const AIComponent& ai) {
  return ai.registeredMover() ? ai.registeredMover() : ai.moveComponent.Get();
}

void TurnTo(engine::Transform& t, engine::Rigidbody2D* body, float degrees) {
  if (t.rotation() == degrees) return;
  if (body && body->registered()) {
    body->SetRotation(degrees);
  } else {
    t.SetRotation(degrees);
  }
}
}  // namespace

void AIController::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerRepel", playerRepel);
  a.Field("followTransform", followTransform);
  a.Field("flockDistance", flockDistance);
}

void AIController::Awake() {
  if (!SharedInstance) SharedInstance = this;
  layer = engine::LayerTable::MaskOf(gameObject()->world().layers().NameToLayer("Monster"));
  _physics = gameObject()->world().GetSystem<engine::PhysicsWorld2D>();
  aiComponents.reserve(4096);
}

void AIController::Start() { OP = ObjectPooler::SharedInstance; }

void AIController::OnDestroy() {
  for (AIComponent* ai : aiComponents) {
    ai->_index = -1;
    ai->_mover = nullptr;
  }
  aiComponents.clear();
  if (SharedInstance == this) SharedInstance = nullptr;
}

void AIController::Register(AIComponent* ai) {
  if (!ai || ai->IsInit()) return;
  ai->_index = static_cast<int32_t>(aiComponents.size());
  ai->_mover = ai->moveComponent.Get();
  aiComponents.push_back(ai);
}

void AIController::RemoveRegister(AIComponent* ai) {
  if (!ai || !ai->IsInit()) return;
  const auto index = static_cast<size_t>(ai->_index);
  if (index >= aiComponents.size() || aiComponents[index] != ai) return;
  // The last monster takes the freed place: a removal during the loop skips at most that one
  // for this step and never visits a monster twice.
  aiComponents[index] = aiComponents.back();
  aiComponents[index]->_index = static_cast<int32_t>(index);
  aiComponents.pop_back();
  ai->_index = -1;
  ai->_mover = nullptr;
}

AIState AIController::StateOf(const AIComponent& ai, float distSqr) {
  return distSqr < ai.specialRangeSqr || ai.specialTimer > 0 ? AIState::Special : AIState::Chasing;
}

void AIController::FixedUpdate() {
  ++_frame;
  // Every second step; the doubled acceleration makes up for it.
  if (_frame % 2 != 0) return;
  if (Core::GMEvent::MonstersFrozen()) return;
  Steer(engine::Time::deltaTime());
}

void AIController::Steer(float dt) {
  engine::GameObject* hero = followTransform.Get();
  if (!hero) return;
  engine::Transform& heroTransform = hero->transform();
  const engine::Vec2 heroPos = heroTransform.position().xy();
  // The size is read on every turn: a special may take monsters out of the list.
  for (size_t i = 0; i < aiComponents.size(); ++i) {
    // Two stages: the component first, then (once it has arrived) what it points at.
    if (i + 2 * kSteeringAhead < aiComponents.size()) {
      engine::PrefetchObject(aiComponents[i + 2 * kSteeringAhead]);
    }
    if (i + kSteeringAhead < aiComponents.size()) {
      const AIComponent* ahead = aiComponents[i + kSteeringAhead];
      engine::PrefetchObject(ahead->gameObject());
      if (ahead->registeredMover()) engine::PrefetchObject(ahead->registeredMover());
    }
    AIComponent& ai = *aiComponents[i];
    if (ai.frozen || !ai.gameObject()->activeInHierarchy()) continue;
    const engine::Vec2 pos = ai.transform().position().xy();
    const engine::Vec2 d = heroPos - pos;
    if (playerRepel) {
      Accelerate(ai, -d, dt);
      continue;
    }
    if (StateOf(ai, d.SqrMagnitude()) == AIState::Special) {
      if (!ai.dontFaceDuringSpecial) AILookTowards(ai, d);
      if (ai.specialTimer <= 0) {
        ai.specialTimer += ai.specialCooldown;
        if (AISpecials::AISpecial* special = ai.specialSO.Get()) special->Use(ai, heroTransform);
        if (!ai.dontLookAtPlayer) AILookTowards(ai, d);
      }
      // Counted on steering steps only, so a cooldown of c lasts 2c seconds.
      ai.specialTimer -= dt;
      continue;
    }
    if (!ai.dontLookAtPlayer) AILookTowards(ai, d);
    engine::Vec2 direction = d;
    if (!ai.ignoreFlock) {
      if (engine::GameObject* neighbour = Neighbour(ai, pos, d)) {
        direction = pos - neighbour->transform().position().xy();
      }
    }
    Accelerate(ai, direction, dt);
  }
}

void AIController::Accelerate(AIComponent& ai, engine::Vec2 direction, float dt) {
  MoveComponent2D* mover = MoverOf(ai);
  if (!mover) return;
  const engine::Vec2 u = direction.Normalized();
  const engine::Vec2 v = mover->vector();
  // Caps only the velocity along the wanted direction; drag and knockback act on the rest.
  if (engine::Vec2::Dot(v, u) < ai.maxMoveSpeed)
    mover->SetVector(v + u * (ai.acceleration * dt * 2));
}

engine::GameObject* AIController::GetClosestAI(const AIComponent& ai) {
  const engine::GameObject* hero = followTransform.Get();
  const engine::Vec2 pos = ai.transform().position().xy();
  return Neighbour(ai, pos, hero ? hero->transform().position().xy() - pos : engine::Vec2{});
}

engine::GameObject* AIController::Neighbour(const AIComponent& ai, engine::Vec2 pos,
                                            engine::Vec2 toHero) {
  if (ai.maxMoveSpeed <= 0) return nullptr;
  const engine::GameObject* self = ai.gameObject();
  // Monsters on the other monster layer (seen through fog) never flock.
  if (engine::LayerTable::MaskOf(self->layer()) != layer) return nullptr;
  // Off screen the query is not worth its cost.
  if (std::abs(toHero.x) >
          static_cast<float>(Core::GameController::ScreenToWorldWidth) + kFlockMargin ||
      std::abs(toHero.y) >
          static_cast<float>(Core::GameController::ScreenToWorldHeight) + kFlockMargin) {
    return nullptr;
  }
  if (!_physics) return nullptr;
  const int count = _physics->OverlapCircle(pos, flockDistance, layer, colliders);
  if (count <= 1) return nullptr;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* other = colliders[i]->gameObject();
    // A collider of the monster's own, on it or below it, is no neighbour.
    if (!other->transform().IsChildOf(&self->transform())) return other;
  }
  return nullptr;
}

void AIController::AILookTowards(AIComponent& ai, engine::Vec2 direction) const {
  engine::Transform& t = ai.transform();
  if (ai.rotateTowardsPlayer) {
    const MoveComponent2D* mover = MoverOf(ai);
    TurnTo(t, mover ? mover->Rb.Get() : nullptr,
           std::atan2(direction.y, direction.x) * kRadiansToDegrees);
    return;
  }
  if (direction.x == 0) return;
  const float x = direction.x < 0 ? -1.0f : 1.0f;
  const engine::Vec3 scale = t.localScale();
  if (scale.x != x || scale.y != 1 || scale.z != 1) t.SetLocalScale({x, 1, 1});
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT_ORDERED(corvel::AIController, 90)
