/*
 * Two components that pass their loaded strengths to the engine's camera shake whenever Shake is
 * called. They keep no state between calls. Duration, frequency and bounce count are constants
 * left out of Fields, so loaded data can change only the strengths. Shake is registered next to
 * each type.
 */
#include "game/combat/effects/camera_shakes.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/tween/camera_shake.h"

namespace corvel {

void ExplosionShake2D::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("positionStrength", positionStrength);
  a.Field("rotationStrength", rotationStrength);
}

void ExplosionShake2D::Shake() {
  engine::CameraShake::Explosion2D(positionStrength, rotationStrength, kDuration);
}

void ShortShake2D::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("positionStrength", positionStrength);
  a.Field("rotationStrength", rotationStrength);
}

void ShortShake2D::Shake() {
  engine::CameraShake::ShortShake2D(positionStrength, rotationStrength, kFrequency, kBounces);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::ExplosionShake2D)
ENGINE_REGISTER_COMPONENT(corvel::ShortShake2D)
ENGINE_REGISTER_METHOD(corvel::ExplosionShake2D, Shake)
ENGINE_REGISTER_METHOD(corvel::ShortShake2D, Shake)
