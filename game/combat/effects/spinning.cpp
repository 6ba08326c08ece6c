/*
 * Scaling by frame time keeps the turn rate independent of frame rate: spin.z = 90 over 0.02 s
 * turns 1.8 degrees.
 */
#include "game/combat/effects/spinning.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace corvel {

void Spinning::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("spin", spin);
}

void Spinning::Update() { transform().Rotate(spin.z * engine::Time::deltaTime()); }

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::Spinning)
