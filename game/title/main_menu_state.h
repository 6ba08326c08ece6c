#pragma once

#include "engine/time/routine.h"
#include "game/title/title_screen_state.h"

namespace corvel::TitleScreen {

// The main menu: the eyes open, and 0.3 s later the title and the menu's buttons.
class TitleMainMenuState : public TitleScreenState {
  ENGINE_COMPONENT(TitleMainMenuState, TitleScreenState)
 public:
  static constexpr float kShowDelay = 0.3f;

  void Enter() override;
  void Exit() override;

 private:
  engine::Routine OpenMenu();
  void OnPlay();
  void OnOptions();
  void OnAchievements();
  void OnPowerups();
  // Leaves for a screen that replaces the whole menu: the title goes and the eyes close.
  void HideMenu();
};

}  // namespace corvel::TitleScreen
