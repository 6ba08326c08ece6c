#pragma once

#include "game/title/title_screen_state.h"

// The title's screens that one button closes: runes, options, language, achievements and the
// powerup compendium. Each shows its panel on entering and hides it on leaving.
namespace corvel::TitleScreen {

// Confirm goes back to the loadout.
class RuneMenuState : public TitleScreenState {
  ENGINE_COMPONENT(RuneMenuState, TitleScreenState)
 public:
  void Enter() override;
  void Exit() override;
};

// Over the title; Back returns to the main menu, Language opens the language list.
class OptionsMenuState : public TitleScreenState {
  ENGINE_COMPONENT(OptionsMenuState, TitleScreenState)
 public:
  void Enter() override;
  void Exit() override;
};

// Any language button (which also sets its language, bound in the scene) returns to the menu.
class LangaugeState : public TitleScreenState {
  ENGINE_COMPONENT(LangaugeState, TitleScreenState)
 public:
  void Enter() override;
  void Exit() override;
};

class AchieveMenuState : public TitleScreenState {
  ENGINE_COMPONENT(AchieveMenuState, TitleScreenState)
 public:
  void Enter() override;
  void Exit() override;
};

class PowerupDisplayMenuState : public TitleScreenState {
  ENGINE_COMPONENT(PowerupDisplayMenuState, TitleScreenState)
 public:
  void Enter() override;
  void Exit() override;
};

}  // namespace corvel::TitleScreen
