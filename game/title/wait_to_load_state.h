#pragma once

#include "engine/time/routine.h"
#include "game/title/title_screen_state.h"

namespace corvel::TitleScreen {

// The loading display and the music's fade, then the battle scene replaces the title.
class WaitToLoadIntoBattleState : public TitleScreenState {
  ENGINE_COMPONENT(WaitToLoadIntoBattleState, TitleScreenState)
 public:
  static constexpr float kLoadDelay = 1.0f;
  static constexpr float kMusicFadeOut = 1.0f;
  static constexpr const char* kBattleScene = "Battle";

  void Enter() override;
  void Exit() override;

 private:
  engine::Routine LoadBattle();
};

}  // namespace corvel::TitleScreen
