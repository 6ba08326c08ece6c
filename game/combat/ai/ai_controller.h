#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class Collider2D;
class GameObject;
class PhysicsWorld2D;
}  // namespace engine

namespace corvel {

class AIComponent;
class ObjectPooler;

// The two modes of a monster, derived from its special timer and distance on every step.
enum class AIState { Chasing = 0, Special = 1 };

// Steers every registered monster in one loop on every second physics step: toward the hero,
// straight away from one too-close neighbour, or not at all while its special runs. After the
// hero's death (playerRepel) every monster flees. One per battle scene.
class AIController : public engine::Component {
  ENGINE_COMPONENT(AIController, engine::Component)
 public:
  static inline AIController* SharedInstance = nullptr;

  bool playerRepel = false;                         // set when the hero dies
  engine::Ref<engine::GameObject> followTransform;  // the hero
  float flockDistance = 0.5f;                       // neighbour radius
  std::vector<AIComponent*> aiComponents;           // registered monsters; they leave when disabled
  ObjectPooler* OP = nullptr;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void Register(AIComponent* ai);
  void RemoveRegister(AIComponent* ai);
  // Faces a direction: turns when rotateTowardsPlayer, else mirrors by the sign of direction.x.
  void AILookTowards(AIComponent& ai, engine::Vec2 direction) const;
  // A neighbour within flockDistance to flee from, or null (see the .cpp for who never flocks).
  engine::GameObject* GetClosestAI(const AIComponent& ai);
  // The mode the loop puts a monster in at squared distance distSqr from the hero.
  static AIState StateOf(const AIComponent& ai, float distSqr);

  // Steering steps so far (the loop acts on even counts).
  int frame() const { return _frame; }

 private:
  // One steering pass over every monster, dt the physics step length.
  void Steer(float dt);
  // GetClosestAI for a monster at pos, toHero the way from it to the hero.
  engine::GameObject* Neighbour(const AIComponent& ai, engine::Vec2 pos, engine::Vec2 toHero);
  // Adds acceleration along direction unless the velocity along it is already maxMoveSpeed.
  static void Accelerate(AIComponent& ai, engine::Vec2 direction, float dt);

  int _frame = 0;
  std::array<engine::Collider2D*, 2> colliders{};
  uint32_t layer = 0;  // mask of the layer "Monster"
  engine::PhysicsWorld2D* _physics = nullptr;
};

}  // namespace corvel
