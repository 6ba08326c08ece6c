#pragma once

#include <string_view>

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "game/battle/game_controller.h"

namespace corvel::app {

// The battle's current state as the program around the game sees it. The controller is looked up
// once per battle (its reference reads empty once the scene is replaced), not by searching the
// scene every frame.
class BattleWatch {
 public:
  explicit BattleWatch(const engine::World& world) : world_(world) {}

  // None when there is no battle.
  Core::GameController* controller() const {
    if (!controller_) controller_ = world_.FindFirstOfType<Core::GameController>();
    return controller_.Get();
  }
  // Empty when there is no battle or it has not entered a state yet.
  std::string_view state() const {
    const Core::GameController* battle = controller();
    return battle ? battle->CurrentStateName() : std::string_view();
  }
  bool inCombat() const { return state() == "CombatState"; }

 private:
  const engine::World& world_;
  mutable engine::Ref<Core::GameController> controller_;
};

}  // namespace corvel::app
