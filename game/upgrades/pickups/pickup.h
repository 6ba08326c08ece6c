#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Archive;
class GameObject;
class TrailRenderer;
struct Collision2D;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}

namespace corvel::Pickups {

// A pooled pickup that flies to the hero once the hero's pickup radius (the collider tagged
// "Pickupper") reaches it, and is used up on arrival: gems and hearts.
class Pickup : public engine::Component {
  ENGINE_COMPONENT(Pickup, engine::Component)
 public:
  static constexpr float kFlyInSeconds = 0.3f;

  engine::AssetRef<SoundEffectSO> soundFX;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;

  // What arriving at the pickupper gives; nothing here.
  virtual void UsePickup(engine::GameObject* pickupper);
  // Set up afresh (also on every reuse from the pool): no fly-in, trail off.
  virtual void Init();

  // Starts flying to target.
  void TargetPick(engine::GameObject* target);
  bool flying() const;
  // The tween moving the pickup now (a chest's spray); the fly-in and a return stop it.
  void SetMovingTween(engine::TweenId id) { _movingTween = id; }

 private:
  engine::Routine FlyIn(engine::Ref<engine::GameObject> target);
  void StopFlyIn();

  // Cancelled by id: cancelling every tween of the object would scan all running tweens.
  void StopMovingTween();

  engine::RoutineHandle pickUpRoutine;
  engine::TweenId _movingTween = 0;
  engine::Ref<engine::TrailRenderer> _trailRenderer;
};

}  // namespace corvel::Pickups
