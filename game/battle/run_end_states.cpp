/*
 * Ends a run: entering either end state fixes the result, stops the timer and starts a timed
 * closing sequence that leads to the result screen. RunEndState holds the steps both outcomes
 * share and gets the rest from the derived Sequence and Result. A victory also sweeps the
 * remaining monsters, records the cleared difficulty and turns a VictoryFacts snapshot into
 * achievements. Both buttons lead to the leaving states, which award and save the points; quitting
 * or going to the background calls that award directly.
 */
#include "game/battle/run_end_states.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_manager.h"
#include "game/battle/camera_rig.h"
#include "game/battle/game_timer.h"
#include "game/battle/pause_controller.h"
#include "game/battle/score.h"
#include "game/battle/score_calculator.h"
#include "game/battle/transition_states.h"
#include "game/combat/ai/ai_controller.h"
#include "game/combat/effects/screen_flash.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/player/health.h"
#include "game/player/hitless_detector.h"
#include "game/player/shoot_detector.h"
#include "game/progression/achieve/achieve_manager.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/save/save_system.h"
#include "game/ui/hud/end_screen_uic.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(PlayerSurvivedState)
ENGINE_REGISTER_COMPONENT(PlayerDeadState)

namespace {

constexpr float kVictoryFogSeconds = 0.4f;
constexpr float kBeforeSweep = 0.3f;  // scaled
constexpr float kAfterSweep = 1.5f;   // scaled
constexpr float kDefeatFogSeconds = 1.0f;
constexpr float kDefeatFogHold = 1.5f;  // scaled
constexpr int kFlashBeforeSweep = 1;
constexpr int kFlashAfterSweep = 4;
constexpr int kDarknessForGunAndHero = 15;
constexpr int kCatchThemAllSummons = 7;

// Keys must equal the data asset's name exactly, so a renamed asset earns nothing until its row
// follows. The size 7 is part of AddByName's parameter type, which the hero table shares.
constexpr std::array<std::pair<std::string_view, AchieveType>, 7> kGunAchievements{{
    {"RevolverData", AchieveType::ACH_REVOLVER},
    {"ShotgunData", AchieveType::ACH_SHOTGUN},
    {"CrossbowData", AchieveType::ACH_CROSSBOW},
    {"FlameCannon", AchieveType::ACH_FLAME_CANNON},
    {"DualSMGsData", AchieveType::ACH_SMGS},
    {"BatGunData", AchieveType::ACH_BATGUN},
    {"GrenadeLauncherData", AchieveType::ACH_GRENADE_LAUNCHER},
}};

constexpr std::array<std::pair<std::string_view, AchieveType>, 7> kHeroAchievements{{
    {"Velka", AchieveType::ACH_VELKA},
    {"Kestra", AchieveType::ACH_KESTRA},
    {"Oriel", AchieveType::ACH_ORIEL},
    {"Juniper", AchieveType::ACH_JUNIPER},
    {"Rook", AchieveType::ACH_ROOK},
    {"Brenna", AchieveType::ACH_BRENNA},
    {"Mirel", AchieveType::ACH_MIREL},
}};

void AddByName(std::string_view name,
               const std::array<std::pair<std::string_view, AchieveType>, 7>& table,
               std::vector<AchieveType>& out) {
  for (const auto& [key, type] : table) {
    if (key == name) {
      out.push_back(type);
      return;
    }
  }
}

}  // namespace

// Appends without clearing out, so the caller empties it first. Difficulty 15 as Rook with
// RevolverData, after shooting by hand, being hit and with maxHP 3, gives ACH_SURVIVE20,
// ACH_DARKNESS15, ACH_REVOLVER and ACH_ROOK, in that order.
void EarnedAchievements(const VictoryFacts& facts, std::vector<AchieveType>& out) {
  out.push_back(AchieveType::ACH_SURVIVE20);
  if (!facts.usedShooting) out.push_back(AchieveType::ACH_PACIFIST);
  if (!facts.usedManualShooting && facts.heroName == "Mirel" &&
      facts.gunName == "GrenadeLauncherData") {
    out.push_back(AchieveType::ACH_RECKLESS);
  }
  if (facts.hitless) out.push_back(AchieveType::ACH_NIMBLE);
  if (facts.maxHP == 1) out.push_back(AchieveType::ACH_ON_THE_EDGE);
  if (facts.summonCount > kCatchThemAllSummons) out.push_back(AchieveType::ACH_CATCH_THEM_ALL);
  // Matches the exact level, not a minimum: a clear at 10 adds ACH_DARKNESS10 alone, and a level
  // such as 7 adds nothing.
  switch (facts.difficultyLevel) {
    case 1: out.push_back(AchieveType::ACH_DARKNESS1); break;
    case 5: out.push_back(AchieveType::ACH_DARKNESS5); break;
    case 10: out.push_back(AchieveType::ACH_DARKNESS10); break;
    case kDarknessForGunAndHero:
      out.push_back(AchieveType::ACH_DARKNESS15);
      AddByName(facts.gunName, kGunAchievements, out);
      AddByName(facts.heroName, kHeroAchievements, out);
      break;
    default: break;
  }
}

// RunEndState

UI::EndScreenUIC* RunEndState::endScreenUIC() const {
  engine::GameObject* panel = runEndPanel();
  return panel ? panel->GetComponent<UI::EndScreenUIC>() : nullptr;
}

// The timer stops before the sequence starts, so the time scored later in ShowResult does not
// include the closing waits.
void RunEndState::Enter() {
  RunRecord::result = Result();
  StopTimer();
  StartStateRoutine(Sequence());
  AddListeners();
  SetLowPassFilter(true);
}

// Stopping the routine first keeps a half-run sequence from showing the result after the state is
// left; the rest undoes what Enter and ShowResult switched on.
void RunEndState::Exit() {
  StopStateRoutine();
  RemoveListeners();
  Show(powerupListUI(), false);
  SetLowPassFilter(false);
}

// The check lets only the controller's current state award. A repeated call adds no points,
// because AwardPoints pays once a run, but it tries the save again.
void RunEndState::OnApplicationQuit() {
  const GameController* controller = owner.Get();
  if (controller && controller->CurrentState() == this) LeaveBattleState::AwardAndSave();
}

void RunEndState::OnApplicationPause(bool paused) {
  if (paused) OnApplicationQuit();
}

void RunEndState::AddListeners() {
  if (engine::Button* b = retryRunButton()) b->onClick.AddListener(this, [this] { OnRetry(); });
  if (engine::Button* b = quitToTitleButton()) b->onClick.AddListener(this, [this] { OnQuit(); });
}

void RunEndState::RemoveListeners() {
  if (engine::Button* b = retryRunButton()) b->onClick.RemoveListener(this);
  if (engine::Button* b = quitToTitleButton()) b->onClick.RemoveListener(this);
}

void RunEndState::OnRetry() { ChangeState<TransitionToRetryState>(); }

void RunEndState::OnQuit() { ChangeState<TransitionToTitleState>(); }

void RunEndState::StopTimer() {
  if (GameTimer* timer = GameTimer::SharedInstance) timer->Stop();
}

void RunEndState::TweenFog(engine::Vec3 scale, float seconds, engine::Ease ease) {
  if (engine::GameObject* revealer = playerFogRevealer()) {
    engine::Tweens::Scale(revealer, scale, seconds).SetEase(ease);
  }
}

void RunEndState::ShowResult(bool survived) {
  Show(hud(), false);
  Show(JoystickPanel(), false);
  PlaySound(survived ? youSurvivedSFX() : youDiedSFX());
  // Without a calculator the screen still appears, with zero scores and an empty time string.
  Score score;
  if (ScoreCalculator* calculator = ScoreCalculator::SharedInstance) {
    score = calculator->GetScore(survived ? 1 : 0, true);
  } else {
    engine::Log::Error("There is no ScoreCalculator to score the run");
  }
  if (UI::EndScreenUIC* screen = endScreenUIC()) {
    screen->SetScores(score);
    screen->Show(survived);
  } else {
    engine::Log::Error("The run-end panel has no EndScreenUIC");
  }
  Show(powerupListUI(), true);
}

// PlayerSurvivedState

void PlayerSurvivedState::Flash(int mode) {
  if (!owner) return;
  if (auto* flash = owner->gameObject()->world().FindFirstOfType<ScreenFlash>(true)) {
    flash->Flash(mode);
  }
}

// Collects the monsters before killing, so deaths cannot disturb the search. Activity and isDead
// are tested at each monster's turn, since an earlier death may have changed a later one. The
// final clear leaves no monster pointers behind.
void PlayerSurvivedState::KillRemainingMonsters() {
  _monsters.clear();
  gameObject()->world().FindAllWithTag(kSweptTag, _monsters);
  for (engine::GameObject* monster : _monsters) {
    if (!monster->activeInHierarchy()) continue;
    if (Health* health = monster->GetComponent<Health>(); health && !health->isDead()) {
      health->AutoKill(true);
    }
  }
  _monsters.clear();
}

// Scaled waits carry the sequence to the pause at about 1.8 s (0.3 + 1.5). After it the music fade
// has to be waited out in real time, as a scaled wait would stall. The result shows 0.5 s later,
// before AwardClear, so the screen does not depend on progress or achievements being available.
engine::Routine PlayerSurvivedState::Sequence() {
  Flash(kFlashBeforeSweep);
  TweenFog({5, 5, 1}, kVictoryFogSeconds, engine::Ease::EaseInCubic);
  co_await engine::WaitForSeconds(kBeforeSweep);
  KillRemainingMonsters();
  Flash(kFlashAfterSweep);
  co_await engine::WaitForSeconds(kAfterSweep);
  if (PauseController* pause = pauseController()) pause->Pause();
  if (AudioManager* audio = AudioManager::Instance) audio->FadeOutMusic(kMusicFadeOut);
  co_await engine::WaitForSecondsRealtime(kMusicFadeOut);
  ShowResult(true);
  AwardClear();
}

// A missing hitless detector or health leaves hitless false and maxHP 0, which earn neither
// ACH_NIMBLE nor ACH_ON_THE_EDGE. The names are views that own no text, so the facts are meant for
// immediate use.
VictoryFacts PlayerSurvivedState::GatherFacts() const {
  VictoryFacts facts;
  facts.difficultyLevel = Loadout::difficultyLevel;
  const engine::World& world = gameObject()->world();
  if (const CharacterData* hero = PlayedHero()) facts.heroName = hero->name();
  if (const Player::GunData* gun = PlayedGun(world)) facts.gunName = gun->name();
  if (const HitlessDetector* detector = hitlessDetector()) facts.hitless = detector->hitless;
  if (const auto* shots = world.FindFirstOfType<Player::ShootDetector>()) {
    facts.usedShooting = shots->usedShooting;
    facts.usedManualShooting = shots->usedManualShooting;
  }
  if (const Health* health = playerHealth()) facts.maxHP = health->maxHP();
  return facts;
}

void PlayerSurvivedState::AwardClear() {
  const MapData* map = PlayedMap(gameObject()->world());
  // A missing map counts as allowed; a disabled one skips the victory record as well as the
  // achievements.
  if (map && map->achievementsDisabled) return;
  // The cleared difficulty goes into the progress record, which the leaving save writes.
  if (SaveSystem::data) {
    SaveSystem::data->RecordVictory(Loadout::difficultyLevel, Loadout::CharacterIndex,
                                    Loadout::GunIndex);
  } else {
    engine::Log::Error("No progress is loaded; the cleared difficulty is not recorded");
  }
  AchieveManager* manager = AchieveManager::Instance;
  if (!manager) {
    engine::Log::Error("There is no AchieveManager; the run's achievements are not recorded");
    return;
  }
  _achievements.clear();
  EarnedAchievements(GatherFacts(), _achievements);
  for (AchieveType type : _achievements) manager->UnlockAchievement(type);
}

// PlayerDeadState

void PlayerDeadState::Enter() {
  // With this set, AIController::Steer accelerates monsters away from the hero and skips their
  // specials, facing and flocking.
  if (AIController* ai = AIController::SharedInstance) ai->playerRepel = true;
  if (CameraRig* rig = playerCameraRig()) rig->SetEnabled(false);
  RunEndState::Enter();
}

// The pause comes last here because all the waits run on scaled time and would stall in a paused
// game. The vision eases to 0.7 with a slight overshoot, starts closing at 1.5 s, and the result
// shows at about 2 s.
engine::Routine PlayerDeadState::Sequence() {
  TweenFog({0.7f, 0.7f, 1}, kDefeatFogSeconds, engine::Ease::EaseOutBack);
  co_await engine::WaitForSeconds(kDefeatFogHold);
  TweenFog({0, 0, 1}, kDefeatFogSeconds, engine::Ease::EaseInCubic);
  if (AudioManager* audio = AudioManager::Instance) audio->FadeOutMusic(kMusicFadeOut);
  co_await engine::WaitForSeconds(kMusicFadeOut);
  ShowResult(false);
  if (PauseController* pause = pauseController()) pause->Pause();
}

}  // namespace corvel::Core
