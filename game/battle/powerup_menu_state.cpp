/*
 * Runs the level-up screen as coroutines over a paused game. OpeningShow plays the flashes and the
 * banner, draws the choices and opens the menu; a confirmed card or an empty draw leads to
 * ClosingShow, which restarts the clock and returns to the fight. Waits and fog tweens run on real
 * time, because the time scale is 0 until the very end. _listeningToMenu tells whether the menu's
 * events are hooked and doubles as the guard against a second confirm.
 */
#include "game/battle/powerup_menu_state.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/combat_state.h"
#include "game/battle/gm_event.h"
#include "game/battle/pause_controller.h"
#include "game/combat/effects/screen_flash.h"
#include "game/core/notification_center.h"
#include "game/player/player_xp.h"
#include "game/ui/menu/panel.h"
#include "game/ui/menu/powerup_menu.h"
#include "game/upgrades/powerups/powerup.h"
#include "game/upgrades/powerups/powerup_generator.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(PowerupMenuState)

namespace {

BattleMenus* Menus() {
  BattleMenus* menus = BattleMenus::Instance;
  if (!menus) engine::Log::Error("PowerupMenuState: the scene has no BattleMenus");
  return menus;
}

void SetBannerTrigger(BattleMenus& menus, std::string_view trigger) {
  if (engine::Animator* banner = menus.levelupAnimator.Get()) {
    banner->gameObject()->SetActive(true);
    banner->SetTrigger(trigger);
  }
}

void ShowRerollButton(BattleMenus& menus, bool shown) {
  if (engine::Button* reroll = menus.powerupRerollButton.Get())
    reroll->gameObject()->SetActive(shown);
}

}  // namespace

void PowerupMenuState::Enter() {
  if (PauseController* pause = pauseController()) {
    pause->Pause();
  } else {
    engine::Log::Error("PowerupMenuState: the GameController has no pauseController");
  }
  StartStateRoutine(OpeningShow());
  SetLowPassFilter(true);
  // A second way to reroll: this notification and the button hooked in ListenToMenu both end in
  // OnReroll.
  AddObserver(Handler::Of<&PowerupMenuState::OnReroll>(this), GMEvent::GM_ResetPowerup);
  _observingReroll = true;
}

void PowerupMenuState::Exit() {
  SetLowPassFilter(false);
  RemoveListeners();
  StopStateRoutine();
}

void PowerupMenuState::RemoveListeners() {
  // The flag pairs the removal with the registration made in Enter, so a repeated call does
  // nothing.
  if (_observingReroll) {
    RemoveObserver(Handler::Of<&PowerupMenuState::OnReroll>(this), GMEvent::GM_ResetPowerup);
    _observingReroll = false;
  }
  ListenToMenu(false);
}

void PowerupMenuState::ListenToMenu(bool listen) {
  BattleMenus* menus = BattleMenus::Instance;
  // Acts only on a change, so a handler is neither added nor removed twice: ClosingShow unhooks
  // the menu, and the call from Exit then returns here.
  if (!menus || listen == _listeningToMenu) return;
  _listeningToMenu = listen;
  UI::PowerupMenu* menu = menus->powerupMenu.Get();
  engine::Button* reroll = menus->powerupRerollButton.Get();
  auto confirm =
      Delegate<void(engine::Component*, Powerup*)>::Of<&PowerupMenuState::OnConfirm>(this);
  if (listen) {
    if (menu) menu->ConfirmEvent.AddListener(confirm);
    if (reroll) reroll->onClick.AddListener(this, [this] { OnReroll(); });
  } else {
    if (menu) menu->ConfirmEvent.RemoveListener(confirm);
    if (reroll) reroll->onClick.RemoveListener(this);
  }
}

engine::Routine PowerupMenuState::OpeningShow() {
  BattleMenus* menus = Menus();
  if (!menus) co_return;
  ScreenFlash* flash = menus->screenFlash.Get();
  if (flash) flash->Flash(kFlashMode);
  SetBannerTrigger(*menus, "Start");
  // The 0.7 s opening matches the two waits below, 0.6 s and 0.1 s, so the fog is fully open about
  // when the menu appears.
  if (engine::GameObject* fog = playerFogRevealer()) {
    engine::Tweens::Scale(fog, {kFogOpenScale, kFogOpenScale, 1}, kFogOpenSeconds)
        .SetEase(engine::Ease::EaseOutBack)
        .SetIgnoreTimeScale();
  }
  co_await engine::WaitForSecondsRealtime(kFirstFlashWait);

  if (flash) flash->Flash(kFlashMode);
  PlaySound(menus->powerupMenuSFX.Get());
  co_await engine::WaitForSecondsRealtime(kSecondFlashWait);

  DrawChoices();
  if (powerupChoices.empty()) {
    // Nothing left to offer: no menu without a way out, the fight goes on.
    co_await ClosingShow();
    co_return;
  }
  if (UI::Panel* panel = menus->powerupMenuPanel.Get()) {
    panel->Show();
    // The keys navigate from a card too, not only a gamepad.
    panel->SelectDefault();
  }
  // Hooked only once the cards are drawn and the panel is up, so OnConfirm ignores anything that
  // arrives during the opening show.
  ListenToMenu(true);
  ShowRerollButton(*menus, PowerupGenerator::CanReroll);
}

void PowerupMenuState::DrawChoices() {
  BattleMenus* menus = BattleMenus::Instance;
  PowerupGenerator* generator = PowerupGenerator::Instance;
  if (!generator) {
    engine::Log::Error("PowerupMenuState: there is no PowerupGenerator");
    powerupChoices.clear();
    return;
  }
  // The generator may return fewer powerups than asked for, or none; both callers check for an
  // empty result.
  powerupChoices = generator->GetRandom(numPowerupChoices());
  UI::PowerupMenu* menu = menus ? menus->powerupMenu.Get() : nullptr;
  if (!menu) return;
  int shown = static_cast<int>(powerupChoices.size());
  // Walks the toggles and not the choices, so cards left from an earlier draw are switched off:
  // with 5 toggles and 3 powerups, slots 0 to 2 are filled and 3 and 4 hidden.
  for (int i = 0; i < static_cast<int>(menu->toggles.size()); ++i) {
    if (i < shown) {
      menu->SetData(i, powerupChoices[i]);
      menu->SetActive(i, true);
    } else {
      menu->SetActive(i, false);
    }
  }
}

void PowerupMenuState::OnReroll() {
  DrawChoices();
  BattleMenus* menus = BattleMenus::Instance;
  if (!menus) return;
  // Hidden after the first use, which limits the button to one reroll per level-up.
  ShowRerollButton(*menus, false);
  if (powerupChoices.empty()) {
    ListenToMenu(false);
    if (UI::Panel* panel = menus->powerupMenuPanel.Get()) panel->Hide();
    StartStateRoutine(ClosingShow());
    return;
  }
  if (UI::Panel* panel = menus->powerupMenuPanel.Get()) panel->SelectDefault();
}

void PowerupMenuState::OnConfirm(engine::Component*, Powerup* powerup) {
  // ClosingShow clears _listeningToMenu, so a second confirm during its one-second wait is dropped
  // and only one powerup is applied.
  if (!powerup || !_listeningToMenu) return;
  // Started before the powerup is applied: its first part runs at once, up to the wait, so the
  // menu is already unhooked when the choice takes effect.
  StartStateRoutine(ClosingShow());
  if (engine::GameObject* hero = player()) {
    if (PowerupGenerator* generator = PowerupGenerator::Instance) {
      generator->ApplyChoice(*powerup, *hero);
    } else {
      powerup->ApplyAndNotify(*hero);
    }
  }
  PlayerXP* xp = playerXP();
  GameController* controller = owner.Get();
  float stayTime = controller ? controller->GetState<CombatState>()->StayLvTime : 0;
  ReportLevelUpdate(xp ? xp->level : 0, powerup->nameStringID.key, stayTime);
}

void PowerupMenuState::ReportLevelUpdate(int, std::string_view, float) {}

engine::Routine PowerupMenuState::ClosingShow() {
  if (BattleMenus* menus = BattleMenus::Instance) {
    SetBannerTrigger(*menus, "End");
    ListenToMenu(false);
    ShowRerollButton(*menus, false);
    if (UI::Panel* panel = menus->powerupMenuPanel.Get()) panel->Hide();
  }
  if (engine::GameObject* fog = playerFogRevealer()) {
    // Takes 0.5 s of the 1 s wait below, so the fog is back at normal scale before the fight
    // resumes.
    engine::Tweens::Scale(fog, {1, 1, 1}, kFogCloseSeconds)
        .SetEase(engine::Ease::EaseOutCubic)
        .SetIgnoreTimeScale();
  }
  co_await engine::WaitForSecondsRealtime(kClosingWait);
  // Exit does not touch the PauseController, so the clock must be released here before the state
  // is left.
  if (PauseController* pause = pauseController()) pause->UnPause();
  ReturnToFight();
}

}  // namespace corvel::Core
