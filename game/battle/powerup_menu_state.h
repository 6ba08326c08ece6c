#pragma once

#include <string_view>
#include <vector>

#include "engine/time/routine.h"
#include "game/battle/menu_states.h"

namespace engine {
class Component;
}

namespace corvel {
class Powerup;
}

namespace corvel::Core {

// The level-up: pauses the fight, plays the level-up show, offers up to five powerups drawn from
// the general pool (one reroll with the reroll passive), applies the one picked and gives the
// fight back one real second later.
class PowerupMenuState : public MenuState {
  ENGINE_COMPONENT(PowerupMenuState, MenuState)
 public:
  static constexpr float kFogOpenScale = 2;
  static constexpr float kFogOpenSeconds = 0.7f;
  static constexpr float kFirstFlashWait = 0.6f;
  static constexpr float kSecondFlashWait = 0.1f;
  static constexpr float kFogCloseSeconds = 0.5f;
  static constexpr float kClosingWait = 1;
  static constexpr int kFlashMode = 1;

  std::vector<Powerup*> powerupChoices;

  void Enter() override;
  void Exit() override;

  void OnConfirm(engine::Component* sender, Powerup* powerup);
  void OnReroll();

 protected:
  void RemoveListeners() override;

 private:
  engine::Routine OpeningShow();
  // Runs its first part at once; the rest after the real-time wait.
  engine::Routine ClosingShow();
  void DrawChoices();
  void ListenToMenu(bool listen);
  // The "level_update" telemetry event's call point (level, the powerup's name key, seconds of
  // combat); the services bridge sends it.
  void ReportLevelUpdate(int level, std::string_view ability, float time);

  bool _listeningToMenu = false;
  bool _observingReroll = false;
};

}  // namespace corvel::Core
