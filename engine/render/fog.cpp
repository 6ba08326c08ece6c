/*
 * Holds the fog's settings and the falloff curve of its revealers, and registers both components
 * with the world's RenderSystem while they are enabled. Without such a system, enabling and
 * disabling do nothing.
 */
#include "engine/render/fog.h"

#include <algorithm>
#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"

ENGINE_REGISTER_COMPONENT(engine::FogOfWar);
ENGINE_REGISTER_COMPONENT(engine::FogRevealer);

namespace engine {

namespace {

// The part of a revealer's radius that is fully lit; the rest is the soft edge.
constexpr float kFogLitCore = 0.45f;

}  // namespace

float FogLight(float distanceOverRadius) {
  // Up to 0.45 of the radius t is 0 and the light full; at 0.725 t is 0.5 and the light 0.5; from
  // the rim on it is 0. The cubic is flat at both ends, so the gradient shows no crease.
  float t = std::clamp((distanceOverRadius - kFogLitCore) / (1 - kFogLitCore), 0.0f, 1.0f);
  return 1 - t * t * (3 - 2 * t);
}

bool FogOfWar::SetHiddenLayers(const std::vector<std::string>& names, std::string* error) {
  std::string unknown;
  // The old mask is replaced even when a name is unknown.
  hiddenMask_ = World::CurrentLayers().MaskOfNames(names, &unknown);
  hiddenLayers_ = names;
  if (error) *error += unknown;
  return unknown.empty();
}

void FogOfWar::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("color", color);
  if (a.writing()) {
    a.Field("hiddenLayers", hiddenLayers_);
  } else {
    std::vector<std::string> names;
    a.Field("hiddenLayers", names);
    std::string error;
    // Runs for an empty list too, so loading one replaces the layers set before.
    if (!SetHiddenLayers(names, &error)) a.Error("hiddenLayers", error);
  }
}

void FogOfWar::OnEnable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->AddFog(this);
}

void FogOfWar::OnDisable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->RemoveFog(this);
}

// A mirrored object has a negative x scale; the absolute value keeps the radius positive, so
// radius 5 at scale -2 gives 10.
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
