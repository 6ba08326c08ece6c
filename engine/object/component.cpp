/*
 * Connects a component to its scene object by forwarding calls to the world, which holds the
 * routines, delayed calls and destroy queue. The wanted state is kept in enabled_ and the actual
 * one in running_; the two can differ while the object is inactive. SetEnabled and the routine
 * calls accept a component that is not attached, while Destroy, transform() and the delayed calls
 * need gameObject_ to be set.
 */
#include "engine/object/component.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace engine {

Component::~Component() = default;

const TypeInfo& Component::StaticType() {
  static const TypeInfo info = TypeInfo::Make("Component", &Reflected::StaticType(), nullptr);
  return info;
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is kept even when nothing can run yet: AttachComponent reads it after Awake, so an
  // Awake that disables its own component prevents OnEnable.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (value && !running_) {
    gameObject_->world().EnableComponent(this);
  } else if (!value && running_) {
    gameObject_->world().DisableComponent(this);
  }
}

bool Component::isActiveAndEnabled() const { return running_; }

void Component::Destroy() { gameObject_->world().QueueDestroy(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Errorf("A routine cannot start on {}: the object is inactive",
                gameObject_ ? gameObject_->name() : std::string("a detached component"));
    return {};
  }
  return gameObject_->world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (gameObject_) gameObject_->world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (gameObject_) gameObject_->world().routines().StopAll(this);
}

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
  // The due time is absolute: a delay of 2.5 at time 10 is scheduled for 12.5.
  gameObject_->world().delayedCalls().Schedule(this, name, Time::time() + delaySeconds,
                                               std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  gameObject_->world().delayedCalls().Cancel(this, name);
}

void Component::CancelInvoke() { gameObject_->world().delayedCalls().CancelAll(this); }

bool Component::IsInvoking(std::string_view name) const {
  return gameObject_->world().delayedCalls().IsPending(this, name);
}

}  // namespace engine
