#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/battle/game_state.h"
// Until the pause menu names the page's own header.
#include "game/battle/synergy_ui_state.h"  // IWYU pragma: export

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace corvel {
class PowerupGenerator;
class ScreenFlash;
class SoundEffectSO;
}  // namespace corvel

namespace corvel::UI {
class Panel;
class PowerupMenu;
}  // namespace corvel::UI

namespace corvel::Core {

// The scene references of the battle's menu screens (the level-up menu and the synergies page),
// placed with those screens; the menu states read them from here.
class BattleMenus : public engine::Component {
  ENGINE_COMPONENT(BattleMenus, engine::Component)
 public:
  static inline BattleMenus* Instance = nullptr;

  engine::Ref<engine::Animator> levelupAnimator;
  engine::Ref<ScreenFlash> screenFlash;
  engine::AssetRef<SoundEffectSO> powerupMenuSFX;
  engine::Ref<UI::Panel> powerupMenuPanel;
  engine::Ref<UI::PowerupMenu> powerupMenu;
  engine::Ref<engine::Button> powerupRerollButton;
  engine::Ref<UI::Panel> synergiesUIPanel;
  engine::Ref<engine::Button> synergiesUIBackButton;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;
};

// Base of the states that interrupt the fight and give it back when done.
class MenuState : public GameState {
  ENGINE_COMPONENT(MenuState, GameState)

 protected:
  // From the state's routine: to the defeat when the hero has died meanwhile, else to combat.
  void ReturnToFight();
};

// A battle state whose screen does not exist yet: it says that it was entered and leaves again
// at the next frame, so the battle never stops in it. Returns to combat, or to the defeat when
// the hero has died meanwhile.
class ReturningState : public MenuState {
  ENGINE_COMPONENT(ReturningState, MenuState)
 public:
  void Enter() override;
  void Exit() override;

 private:
  engine::Routine ReturnNextFrame();
};

// A chest was picked up.
class ChestState : public ReturningState {
  ENGINE_COMPONENT(ChestState, ReturningState)
};

// A devil deal was picked up.
class DevilDealState : public ReturningState {
  ENGINE_COMPONENT(DevilDealState, ReturningState)
};

// The halo was picked up.
class VelkaHaloState : public ReturningState {
  ENGINE_COMPONENT(VelkaHaloState, ReturningState)
};

}  // namespace corvel::Core
