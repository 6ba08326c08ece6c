#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class Archive;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace corvel {

// A frame-by-frame animation from a list of sprites: each shown for secPerFrame of scaled time,
// from the first again when looping, else the last one stays.
class SpriteFX : public engine::Component {
  ENGINE_COMPONENT(SpriteFX, engine::Component)
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::AssetRef<engine::Sprite>> sprites;
  float secPerFrame = 0.1f;
  bool loop = true;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Waits in real time, so the animation runs while the game is paused.
  virtual bool realtime() const { return false; }

 private:
  engine::Routine Animate();

  engine::RoutineHandle _routine;
};

// SpriteFX on real time.
class SpriteFXRealtime : public SpriteFX {
  ENGINE_COMPONENT(SpriteFXRealtime, SpriteFX)
 protected:
  bool realtime() const override { return true; }
};

}  // namespace corvel
