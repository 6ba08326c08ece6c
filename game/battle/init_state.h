#pragma once

#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "game/battle/game_state.h"

namespace corvel::Core {

// The opening: the game stands still while the hero's light opens up and the music fades in,
// then the HUD and the joysticks appear and combat starts.
class InitState : public GameState {
  ENGINE_COMPONENT(InitState, GameState)
 public:
  engine::TweenId fogRevealTweenID = 0;

  void Enter() override;
  void Exit() override;

 private:
  engine::Routine StartUp();
  // The "start_level" telemetry event (hero, gun and map of the loadout) goes out from here once
  // the publisher's services bridge exists; until then nothing is reported.
  void ReportStartLevel();
  // Waits, once per frame, until the vision tween has finished.
  engine::Routine WaitForFogTween();
  void LayOutJoysticks();
};

}  // namespace corvel::Core
