/*
 * Stops and restarts game time through one switch shared by menu pauses and timed ones, with
 * isPaused kept in step.
 */
#include "game/battle/pause_controller.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(PauseController)

void PauseController::Awake() {
  SharedInstance = this;
  isPaused = false;
}

void PauseController::OnDestroy() {
  if (SharedInstance == this) SharedInstance = nullptr;
}

void PauseController::SetPaused(bool paused) {
  engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
  isPaused = paused;
}

void PauseController::Pause() {
  _menuPause = true;
  SetPaused(true);
}

void PauseController::UnPause() {
  _menuPause = false;
  SetPaused(false);
}

void PauseController::Pause(float duration) {
  // An older wait left running would end the new pause early: a 0.5 s pause begun 0.3 s into a 0.4
  // s one would last 0.1 s.
  if (timedPauseRunning()) StopRoutine(pauseRoutine);
  SetPaused(true);
  pauseRoutine = StartRoutine(TimedPause(duration));
}

bool PauseController::timedPauseRunning() const {
  return pauseRoutine && gameObject()->world().routines().IsRunning(pauseRoutine);
}

engine::Routine PauseController::TimedPause(float duration) {
  // A scaled wait would never end here, as the time scale is already 0.
  co_await engine::WaitForSecondsRealtime(duration);
  if (!_menuPause) SetPaused(false);
}

}  // namespace corvel::Core
