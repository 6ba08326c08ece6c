#include "game/battle/battle_summary.h"

#include <string>

#include "engine/object/world.h"
#include "game/battle/game_controller.h"

namespace corvel::Core {

void BattleSummary(nlohmann::ordered_json& summary) {
  GameController* controller = engine::World::HasCurrent()
                                   ? engine::World::Current().FindFirstOfType<GameController>()
                                   : nullptr;
  if (controller && controller->CurrentState()) {
    summary["state"] = std::string(controller->CurrentStateName());
  } else {
    summary["state"] = nullptr;
  }
}

}  // namespace corvel::Core
