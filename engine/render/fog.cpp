/*
 * Connects the fog and its revealers to the world's RenderSystem. Each component adds itself when
 * enabled and removes itself when disabled, and both steps are skipped in a world without that
 * system.
 */
#include "engine/render/fog.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"

ENGINE_REGISTER_COMPONENT(engine::FogOfWar);
ENGINE_REGISTER_COMPONENT(engine::FogRevealer);

namespace engine {

void FogOfWar::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("color", color);
}

void FogOfWar::OnEnable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->AddFog(this);
}

void FogOfWar::OnDisable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->RemoveFog(this);
}

// A mirrored object has a negative x scale, and the absolute value keeps its radius from turning
// negative: radius 5 at scale -2 gives 10.
float FogRevealer::worldRadius() const { return radius * std::fabs(transform().lossyScale().x); }

void FogRevealer::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("radius", radius);
  a.Field("intensity", intensity);
}

void FogRevealer::OnEnable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->AddRevealer(this);
}

void FogRevealer::OnDisable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) {
    system->RemoveRevealer(this);
  }
}

}  // namespace engine
