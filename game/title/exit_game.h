#pragma once

#include "engine/object/component.h"

namespace corvel::TitleScreen {

// The main menu's Quit: ends the application (bound to its button in the scene). Where
// applications are not closed from inside (phones, the web) its object hides as it wakes.
class ExitGame : public engine::Component {
  ENGINE_COMPONENT(ExitGame, engine::Component)
 public:
  void Awake() override;
  void Exit();
};

}  // namespace corvel::TitleScreen
