/*
 * Keeps one named delayed call per enabled stretch: enabling schedules it, Refresh schedules it
 * again under the same name, disabling cancels it, and when it fires the object goes to
 * ReturnToPool.
 */
#include "game/combat/effects/time_to_live.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/combat/effects/pool_return.h"

namespace corvel {

void TimeToLive::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("lifetime", lifetime);
}

void TimeToLive::OnEnable() { Refresh(); }

// Drops the countdown that is still pending when something else switches the object off first.
void TimeToLive::OnDisable() { CancelInvoke(kDeactivate); }

void TimeToLive::Refresh() {
  // Scheduling a pending name replaces it.
  Invoke(kDeactivate, lifetime, [this] { Deactivate(); });
}

void TimeToLive::Deactivate() { ReturnToPool(*this); }

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::TimeToLive)
ENGINE_REGISTER_METHOD(corvel::TimeToLive, Refresh)
ENGINE_REGISTER_METHOD(corvel::TimeToLive, Deactivate)
