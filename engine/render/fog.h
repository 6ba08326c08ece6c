#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class Archive;

// How much a revealer lifts the darkness at a distance from its centre, as a fraction of its
// radius: fully inside the inner part, then an eased fall to nothing at the rim, so the edge of
// vision is a gradient. The light map's texture and `RenderSystem::FogLightAt` both use it.
float FogLight(float distanceOverRadius);

// Darkness over the world. Cameras whose culling mask includes this object's layer draw it after
// the world's ordinary objects: everything is multiplied by `color` except inside the holes the
// revealers open; objects on layers whose names start with "VisibleInFog" draw after the fog, so
// they stay visible in the dark. A fog light enough to show the ground would show what hides in
// it too, so renderers on `hiddenLayers` fade out with the light where they stand: outside every
// revealer they are not drawn at all.
class FogOfWar : public Component {
  ENGINE_COMPONENT(FogOfWar, Component)
 public:
  Color color = {0.08f, 0.08f, 0.14f, 1};

  uint32_t hiddenMask() const { return hiddenMask_; }
  // Layer names; unknown names are reported and left out.
  bool SetHiddenLayers(const std::vector<std::string>& names, std::string* error = nullptr);

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::string> hiddenLayers_;
  uint32_t hiddenMask_ = 0;
};

// Opens a soft round hole in the fog, centred on the object. The hole's radius is `radius` world
// units times the object's x scale, so scaling the object (tweens, vision stats) resizes it.
class FogRevealer : public Component {
  ENGINE_COMPONENT(FogRevealer, Component)
 public:
  float radius = 5;
  float intensity = 1;  // 0..1, how far the hole lifts the darkness

  float worldRadius() const;

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
