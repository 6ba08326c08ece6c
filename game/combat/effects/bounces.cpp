/*
 * Each bounce starts an endless ping-pong tween when enabled and keeps its id together with the
 * rest value read just before. Disabling uses both: it cancels the tween by id, then writes the
 * rest value back. HorizontalBounce adds no code here and runs the vertical one, while
 * BounceOnSpawn only loads its settings.
 */
#include "game/combat/effects/bounces.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"

namespace corvel {

namespace {
// One leg of a ping-pong at `perSecond` full bounces a second.
float LegSeconds(float perSecond) { return 1 / (perSecond * 0.5f); }
}  // namespace

void VerticleBounce::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("bounceHeight", bounceHeight);
  a.Field("bouncePerSecond", bouncePerSecond);
}

void VerticleBounce::OnEnable() {
  _restY = transform().localPosition().y;
  // With the default settings a leg takes 1 / (1 * 0.5) = 2 s and ends 0.25 above _restY.
  _tweenID =
      engine::Tweens::MoveLocalY(gameObject(), _restY + bounceHeight, LegSeconds(bouncePerSecond))
          .SetLoopPingPong(0)
          .id();
}

void VerticleBounce::OnDisable() {
  // Without a running tween the height is left alone, so a stale _restY never overwrites it.
  if (!engine::Tweens::IsTweening(_tweenID)) return;
  engine::Tweens::Cancel(_tweenID);
  engine::Vec3 p = transform().localPosition();
  // Only y goes back; x and z keep whatever was written during the bob.
  p.y = _restY;
  transform().SetLocalPosition(p);
}

void ScaleBounce::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("scaleTo", scaleTo);
  a.Field("bouncePerSecond", bouncePerSecond);
  a.Field("ignoreTimeScale", ignoreTimeScale);
}

void ScaleBounce::OnEnable() {
  // Must be read before the tween starts, or a mid-pulse scale would become the rest scale.
  _restScale = transform().localScale();
  _tweenID = engine::Tweens::Scale(gameObject(), scaleTo, LegSeconds(bouncePerSecond))
                 .SetLoopPingPong(0)
                 .SetIgnoreTimeScale(ignoreTimeScale)
                 .id();
}

void ScaleBounce::OnDisable() {
  if (!engine::Tweens::IsTweening(_tweenID)) return;
  engine::Tweens::Cancel(_tweenID);
  transform().SetLocalScale(_restScale);
}

void BounceOnSpawn::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("bounceHeight", bounceHeight);
  a.Field("duration", duration);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::VerticleBounce)
ENGINE_REGISTER_COMPONENT(corvel::HorizontalBounce)
ENGINE_REGISTER_COMPONENT(corvel::ScaleBounce)
ENGINE_REGISTER_COMPONENT(corvel::BounceOnSpawn)
