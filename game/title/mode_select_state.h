#pragma once

#include "game/title/title_screen_state.h"

namespace corvel::TitleScreen {

// The choice of map (and Darkness), over the loadout panel.
class ModeSelectState : public TitleScreenState {
  ENGINE_COMPONENT(ModeSelectState, TitleScreenState)
 public:
  void Enter() override;
  void Exit() override;

 private:
  void OnStart();
  void OnBack();
};

}  // namespace corvel::TitleScreen
