#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class Archive;

// Darkness over the world. Cameras whose culling mask includes this object's layer draw it after
// the world's ordinary objects: everything is multiplied by `color` except inside the holes the
// revealers open; objects on layers whose names start with "VisibleInFog" draw after the fog, so
// they stay visible in the dark.
class FogOfWar : public Component {
  ENGINE_COMPONENT(FogOfWar, Component)
 public:
  Color color = {0.08f, 0.08f, 0.14f, 1};

  void Fields(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;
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
