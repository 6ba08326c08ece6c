/*
 * Carries a pickup from being touched to being used: the trigger starts a coroutine that tweens it
 * to its target, calls UsePickup, plays the sound and returns it to the pool. Derived classes
 * change only the effect and the setup. The routine handle and the tween id are the state to keep
 * clean, and both are dropped on enable and on disable, since the same object is used again.
 */
#include "game/upgrades/pickups/pickup.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collision.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_effect_so.h"
#include "game/combat/effects/pool_return.h"
#include "game/core/tag_layer_util.h"

namespace corvel::Pickups {

void Pickup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("soundFX", soundFX);
}

void Pickup::Awake() { _trailRenderer = GetComponentInChildren<engine::TrailRenderer>(true); }

void Pickup::OnEnable() { Init(); }

void Pickup::OnDisable() { StopFlyIn(); }

void Pickup::Init() {
  StopFlyIn();
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetEnabled(false);
}

void Pickup::OnTriggerEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(TagLayerUtil::Pickupper)) return;
  // A second touch during the flight must not start another routine, which would overwrite the
  // handle and use the pickup twice.
  if (flying()) return;
  TargetPick(collision.gameObject);
}

bool Pickup::flying() const {
  return pickUpRoutine && gameObject()->world().routines().IsRunning(pickUpRoutine);
}

void Pickup::TargetPick(engine::GameObject* target) {
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetEnabled(true);
  pickUpRoutine = StartRoutine(FlyIn(target));
}

void Pickup::StopFlyIn() {
  if (pickUpRoutine) StopRoutine(pickUpRoutine);
  pickUpRoutine = {};
  // Tweens moving it (the fly-in's, a chest's spray) would drag its next use along.
  StopMovingTween();
}

void Pickup::StopMovingTween() {
  if (_movingTween) engine::Tweens::Cancel(_movingTween);
  _movingTween = 0;
}

void Pickup::UsePickup(engine::GameObject*) {}

// The target is held as a Ref and looked up again after the wait, because it may be gone by the
// time the pickup arrives.
engine::Routine Pickup::FlyIn(engine::Ref<engine::GameObject> target) {
  // The fly-in takes over from any tween already moving it (a gem sprayed by a chest).
  StopMovingTween();
  // EaseInBack first draws the pickup slightly away from the target, then speeds it in.
  const engine::TweenId id = engine::Tweens::Move(gameObject(), target.Get(), kFlyInSeconds)
                                 .SetEase(engine::Ease::EaseInBack)
                                 .id();
  _movingTween = id;
  // Waits on this tween's own id, copied into the lambda, so a later change of _movingTween does
  // not affect the wait.
  co_await engine::WaitWhile([id] { return engine::Tweens::IsTweening(id); });
  // If the target is gone the effect is skipped, but the pickup still sounds and goes back to the
  // pool.
  if (engine::GameObject* pickupper = target.Get()) UsePickup(pickupper);
  if (SoundEffectSO* sound = soundFX.Get()) sound->Play();
  // Cleared first so that StopFlyIn, run by OnDisable, does not stop the routine from within
  // itself.
  pickUpRoutine = {};
  ReturnToPoolAfterRoutine(*this);
}

}  // namespace corvel::Pickups

ENGINE_REGISTER_COMPONENT(corvel::Pickups::Pickup)
