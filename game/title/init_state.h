#pragma once

#include <string_view>

#include "engine/time/routine.h"
#include "game/title/title_screen_state.h"

namespace corvel::TitleScreen {

// The title's start-up: behind the screen cover, starts the platform services, then runs the
// start-up step once per title start (music, the progress loaded and handed to its screens) and
// opens the main menu 0.5 s later. Distinct from the battle's Core::InitState.
class InitState : public TitleScreenState {
  ENGINE_COMPONENT(InitState, TitleScreenState)
 public:
  static constexpr float kMainMenuDelay = 0.5f;
  static constexpr float kMusicFadeIn = 5.0f;

  void Enter() override;
  void Exit() override;

  // How often the start-up step has run on this state (once per title start).
  int startUps() const { return _startUps; }

 private:
  // Starts the services, waits for their answer, then opens the main menu.
  engine::Routine StartServices();
  // The services' answer; whatever it says, the title goes on.
  void OnServicesStarted(bool started, std::string_view error);
  void StartUp();
  void ApplyProgress();

  int _startUps = 0;
  bool _startedUp = false;
};

}  // namespace corvel::TitleScreen
