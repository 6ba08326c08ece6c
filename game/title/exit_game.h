#pragma once

#include "engine/object/component.h"

namespace corvel::TitleScreen {

// The main menu's Quit: ends the application (bound to its button in the scene).
class ExitGame : public engine::Component {
  ENGINE_COMPONENT(ExitGame, engine::Component)
 public:
  void Exit();
};

}  // namespace corvel::TitleScreen
