/*
 * Passes a freeze-frame request made on a scene component on to the shared PauseController, which
 * does the timing; with no controller the request is logged and dropped.
 */
#include "game/battle/minipause.h"

#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "game/battle/pause_controller.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(Minipause)
ENGINE_REGISTER_METHOD(Minipause, Pause)

void Minipause::Pause(float duration) {
  PauseController* controller = PauseController::SharedInstance;
  if (!controller) {
    engine::Log::Error("Minipause: there is no PauseController in the scene");
    return;
  }
  controller->Pause(duration);
}

}  // namespace corvel::Core
