/*
 * Keeps a monster's place in the AIController in step with its enabled state: OnEnable starts a
 * routine that registers it, and OnDisable cancels that routine or undoes the registration. The
 * controller, a friend, also writes _index and _mover.
 */
#include "game/combat/ai/ai_component.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "game/combat/ai/ai_controller.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/core/object_pooler.h"

namespace corvel {

void AIComponent::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("moveComponent", moveComponent);
  a.Field("baseMaxMoveSpeed", baseMaxMoveSpeed);
  a.Field("baseAcceleration", baseAcceleration);
  a.Field("ignoreFlock", ignoreFlock);
  a.Field("rotateTowardsPlayer", rotateTowardsPlayer);
  a.Field("dontLookAtPlayer", dontLookAtPlayer);
  a.Field("animator", animator);
  a.Field("specialSO", specialSO);
  a.Field("specialRangeSqr", specialRangeSqr);
  a.Field("specialCooldown", specialCooldown);
  a.Field("specialPoint", specialPoint);
  a.Field("dontFaceDuringSpecial", dontFaceDuringSpecial);
}

void AIComponent::Awake() {
  maxMoveSpeed = baseMaxMoveSpeed;
  acceleration = baseAcceleration;
  damageToPlayer = 1;
}

void AIComponent::OnEnable() {
  // StateOf picks Special while the timer is above 0, so a leftover cooldown would keep a reused
  // monster from chasing.
  specialTimer = 0;
  if (!IsInit()) _registration = StartRoutine(RegisterAtEndOfFrame());
}

engine::Routine AIComponent::RegisterAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  // Cleared first, since the routine is about to end and OnDisable should stop only a pending one.
  _registration = {};
  // Without a controller at this moment the monster stays unregistered until it is enabled again.
  if (AIController* controller = AIController::SharedInstance; controller && !IsInit()) {
    controller->Register(this);
  }
}

void AIComponent::OnDisable() {
  if (_registration) StopRoutine(_registration);
  _registration = {};
  Unregister();
}

void AIComponent::OnDestroy() { Unregister(); }

void AIComponent::Unregister() {
  if (!IsInit()) return;
  if (AIController* controller = AIController::SharedInstance) controller->RemoveRegister(this);
  // Reset here too, because the controller may already be gone or may have returned early.
  _index = -1;
  _mover = nullptr;
}

void AIComponent::PoolRelease() {
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
    pooler->Release(&transform());
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::AIComponent)
