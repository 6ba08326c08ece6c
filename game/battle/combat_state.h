#pragma once

#include <string_view>

#include "game/battle/game_state.h"

namespace corvel::Core {

// The hub of the battle: the only state that reacts to level-ups, pickups of chests, devil deals
// and halos, the time limit, the hero's death and the pause button, each leading to its state.
class CombatState : public GameState {
  ENGINE_COMPONENT(CombatState, GameState)
 public:
  // Posted by the pickups and the run timer; observed here from any sender.
  static constexpr std::string_view TimeLimitNotification = "GameTimer.TimeLimitNotification";

  // Seconds of combat (scaled) since combat was last entered.
  float StayLvTime = 0;

  // Level-ups and pickups not yet opened: those that arrive while another state is current (the
  // same frame combat is left, or a second level in one gain) wait here and open one after
  // another each time combat is entered again.
  int pendingLevelUps = 0;
  int pendingChests = 0;
  int pendingDevilDeals = 0;
  int pendingHalos = 0;

  void Enter() override;
  void Exit() override;
  void Update() override;
  void OnDestroy() override;

  void OnLevelUP(int level);
  void OnDeath();
  void BtnPause();

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  void OnChestPickup();
  void OnDevilDealPickup();
  void OnHaloPickup();
  void OnTimeLimit();
  // The level-ups and pickups are heard for as long as combat exists; the rest only while current.
  void ListenToGains(bool listen);
  // Opens the next waiting level-up or pickup when combat is current; true when one opened.
  bool OpenPending();
  bool current() const;
  bool _listeningToGains = false;
};

}  // namespace corvel::Core
