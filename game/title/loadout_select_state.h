#pragma once

#include "engine/time/routine.h"
#include "game/title/title_screen_state.h"

namespace corvel::TitleScreen {

// The choice of hero and gun. The panel shows 0.2 s after entering (and only then takes input
// again after the rune menu); every exit, whichever button caused it, writes the save.
class LoadoutSelectState : public TitleScreenState {
  ENGINE_COMPONENT(LoadoutSelectState, TitleScreenState)
 public:
  static constexpr float kShowDelay = 0.2f;

  void Enter() override;
  void Exit() override;

 private:
  engine::Routine ShowPanel();
  void OnPlay();
  void OnBack();
  void OnRunes();
};

}  // namespace corvel::TitleScreen
