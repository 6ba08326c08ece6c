#pragma once

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/object/component.h"
#include "engine/time/routine.h"
#include "game/core/bool_toggle.h"

namespace corvel::Player {

// Flashes the hero's sprite continuously for as long as any cause asks (runes).
class PlayerFlasher : public engine::Component {
  ENGINE_COMPONENT(PlayerFlasher, engine::Component)
 public:
  static constexpr float kFlashInterval = 0.5f;

  // One flash of the hero's sprite (content binds the sprite flasher's Flash).
  engine::SceneEvent<> flasher;
  BoolToggle isFlashing{false};

  void Fields(engine::Archive& a) override;

  // Counted: flashing stops once every Flash has been matched by a StopFlash.
  void Flash();
  void StopFlash();
  bool flashing() const;

 private:
  engine::Routine FlashLoop();

  engine::RoutineHandle _flashRoutine;
};

}  // namespace corvel::Player
