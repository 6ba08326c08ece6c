#pragma once

#include <string_view>

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "game/battle/game_controller.h"
#include "game/title/title_screen_controller.h"

namespace corvel::app {

// Where the game stands, as the program around it sees it: the battle's or the title's
// controller and its current state. Each controller is looked up once per scene (its reference
// reads empty once the scene is replaced), not by searching the scene every frame.
class SceneWatch {
 public:
  explicit SceneWatch(const engine::World& world) : world_(world) {}

  // None when the scene is not a battle.
  Core::GameController* battle() const { return Find(battle_); }
  // None when the scene is not the title.
  TitleScreen::TitleScreenController* title() const { return Find(title_); }

  // Empty when there is no battle or it has not entered a state yet.
  std::string_view battleState() const {
    const Core::GameController* controller = battle();
    return controller ? controller->CurrentStateName() : std::string_view();
  }
  bool inCombat() const { return battleState() == "CombatState"; }
  // The battle's state, else the title's; empty in other scenes and before the first state.
  std::string_view state() const {
    if (battle()) return battleState();
    const TitleScreen::TitleScreenController* controller = title();
    return controller ? controller->CurrentStateName() : std::string_view();
  }

 private:
  template <class T>
  T* Find(engine::Ref<T>& cached) const {
    if (!cached) cached = world_.FindFirstOfType<T>();
    return cached.Get();
  }

  const engine::World& world_;
  mutable engine::Ref<Core::GameController> battle_;
  mutable engine::Ref<TitleScreen::TitleScreenController> title_;
};

}  // namespace corvel::app
