#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Archive;
}

namespace corvel {

// Bobs the object's local height up by bounceHeight and back, forever, while enabled. When
// switched off it settles back where the bob started, so a pooled object bobs from the same rest
// height every time it is reused.
class VerticleBounce : public engine::Component {
  ENGINE_COMPONENT(VerticleBounce, engine::Component)
 public:
  float bounceHeight = 0.25f;
  float bouncePerSecond = 1;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::TweenId tweenID() const { return _tweenID; }

 private:
  engine::TweenId _tweenID = 0;
  float _restY = 0;
};

// The same bob (it too moves the local height).
class HorizontalBounce : public VerticleBounce {
  ENGINE_COMPONENT(HorizontalBounce, VerticleBounce)
};

// Pulses the object's scale to scaleTo and back, forever, while enabled; settles back to the scale
// it started from when switched off.
class ScaleBounce : public engine::Component {
  ENGINE_COMPONENT(ScaleBounce, engine::Component)
 public:
  engine::Vec3 scaleTo = engine::Vec3::One();
  float bouncePerSecond = 1;
  bool ignoreTimeScale = false;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::TweenId tweenID() const { return _tweenID; }

 private:
  engine::TweenId _tweenID = 0;
  engine::Vec3 _restScale = engine::Vec3::One();
};

// Authored settings of a spawn hop; nothing plays them.
class BounceOnSpawn : public engine::Component {
  ENGINE_COMPONENT(BounceOnSpawn, engine::Component)
 public:
  float bounceHeight = 0;
  float duration = 0;

  void Fields(engine::Archive& a) override;
};

}  // namespace corvel
