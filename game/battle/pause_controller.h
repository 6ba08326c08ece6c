#pragma once

#include "engine/object/component.h"
#include "engine/time/routine.h"

namespace corvel::Core {

// The one place that stops and restarts the battle's clock (time scale 0 and 1). Menus pause
// with Pause() and resume with UnPause(); a timed pause (a freeze-frame) stops the game for a few
// real seconds and then resumes it, unless a menu has paused in the meantime or before: a
// freeze-frame ending behind an open menu leaves the game paused.
class PauseController : public engine::Component {
  ENGINE_COMPONENT(PauseController, engine::Component)
 public:
  static inline PauseController* SharedInstance = nullptr;
  // Read every frame by whatever must stand still while paused (the hero, the gun, the aim).
  static inline bool isPaused = false;

  void Awake() override;
  void OnDestroy() override;

  // A menu's pause, held until UnPause.
  void Pause();
  // Resumes the game, whatever paused it.
  void UnPause();
  // Pauses for `duration` real seconds; a second timed pause replaces a running one.
  void Pause(float duration);

  // A menu (or the opening) has paused and not yet resumed.
  bool menuHoldsPause() const { return _menuPause; }
  bool timedPauseRunning() const;

 private:
  engine::Routine TimedPause(float duration);
  static void SetPaused(bool paused);

  engine::RoutineHandle pauseRoutine;
  bool _menuPause = false;
};

}  // namespace corvel::Core
