#pragma once

#include <cstdint>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/combat/ai/ai_special.h"

namespace engine {
class Animator;
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

class MoveComponent2D;

// A monster's steering settings. The AIController steers every registered monster; this only
// holds the numbers and registers itself at the end of the frame it was enabled in.
class AIComponent : public engine::Component {
  ENGINE_COMPONENT(AIComponent, engine::Component)
 public:
  engine::Ref<MoveComponent2D> moveComponent;
  // Template values, copied into maxMoveSpeed and acceleration when created.
  float baseMaxMoveSpeed = 0;
  float baseAcceleration = 0;
  bool ignoreFlock = false;          // never steers away from neighbours
  bool rotateTowardsPlayer = false;  // faces the hero by turning instead of mirroring
  bool dontLookAtPlayer = false;     // no facing while chasing or after a special
  engine::Ref<engine::Animator> animator;
  engine::AssetRef<AISpecials::AISpecial> specialSO;
  // Squared distance to the hero under which the special starts; -1: never.
  float specialRangeSqr = -1;
  float specialCooldown = 0;                     // seconds added to specialTimer on each use
  float specialTimer = 0;                        // 0 when enabled
  engine::Ref<engine::GameObject> specialPoint;  // where specials spawn things
  bool dontFaceDuringSpecial = false;

  // Set by the freeze system: skipped by steering, coasts under drag.
  bool frozen = false;
  // Contact damage the hero takes, in hits of 1; spawners raise it.
  int damageToPlayer = 1;
  // Current values; spawners scale them from the base values on every take.
  float maxMoveSpeed = 0;
  float acceleration = 0;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Back to the pooler (deactivated when there is none).
  void PoolRelease();

  // Registered with the AIController.
  bool IsInit() const { return _index >= 0; }
  // moveComponent as it was when the monster registered; null while not registered.
  MoveComponent2D* registeredMover() const { return _mover; }

 private:
  friend class AIController;
  engine::Routine RegisterAtEndOfFrame();
  void Unregister();

  int32_t _index = -1;  // place in AIController::aiComponents while registered
  MoveComponent2D* _mover = nullptr;
  engine::RoutineHandle _registration;
};

}  // namespace corvel
