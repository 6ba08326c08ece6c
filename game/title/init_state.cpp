#include "game/title/init_state.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/audio/audio_manager.h"
#include "game/battle/points_tracker.h"
#include "game/progression/achieve/achieve_manager.h"
#include "game/progression/save/save_system.h"
#include "game/progression/unlock/unlockables_manager.h"
#include "game/services/sdk_style.h"
#include "game/title/difficulty_controller.h"
#include "game/title/main_menu_state.h"

namespace corvel::TitleScreen {

// Not registered by name: the battle's InitState holds that name for content, and states are
// only ever made by their machine.

void InitState::Enter() {
  _startedUp = false;
  if (TitleScreenController* c = controller()) {
    if (engine::Image* cover = c->screenCover.Get()) cover->gameObject()->SetActive(true);
    // The pad's pointer belongs to the loadout screen, which shows it.
    if (engine::GameObject* cursor = c->gamepadCursor.Get()) cursor->SetActive(false);
  }
  StartStateRoutine(StartServices());
}

void InitState::Exit() { StopStateRoutine(); }

engine::Routine InitState::StartServices() {
  co_await engine::WaitForEndOfFrame{};
  SDKStyle::Init(
      [this](bool started, std::string_view error) { OnServicesStarted(started, error); });
  co_await engine::WaitUntil([this] { return _startedUp; });
  co_await engine::WaitForSeconds(kMainMenuDelay);
  if (TitleScreenController* c = controller()) {
    if (engine::Image* cover = c->screenCover.Get()) cover->gameObject()->SetActive(false);
  }
  ChangeStateFromRoutine<TitleMainMenuState>();
}

void InitState::OnServicesStarted(bool, std::string_view) {
  // A bridge that answers twice must not start the title twice.
  if (_startedUp) return;
  _startedUp = true;
  StartUp();
}

void InitState::StartUp() {
  ++_startUps;
  TitleScreenController* c = controller();
  if (AudioManager* audio = AudioManager::Instance; audio && c) {
    audio->PlayMusic(c->titleScreenMusic.Get());
    audio->FadeInMusic(kMusicFadeIn);
  }
  ApplyProgress();
}

void InitState::ApplyProgress() {
  TitleScreenController* c = controller();
  UnlockablesManager* heroes = c ? c->characterUnlocker.Get() : nullptr;
  UnlockablesManager* guns = c ? c->gunUnlocker.Get() : nullptr;
  // The record is fitted to the lists this scene holds.
  SaveLimits limits = SaveLimits::Shipped();
  if (heroes) limits.heroCount = static_cast<int>(heroes->unlockables.size());
  if (guns) limits.gunCount = static_cast<int>(guns->unlockables.size());
  SaveSystem::Load(limits);
  const SaveData& data = *SaveSystem::data;
  if (heroes) heroes->LoadData(data.characterUnlocks);
  if (guns) guns->LoadData(data.gunUnlocks);
  Core::PointsTracker::SetPts(data.points);
  if (DifficultyController* difficulty = c ? c->difficultyController.Get() : nullptr) {
    difficulty->Init(std::clamp(data.difficultyUnlocked, 0, SaveLimits::kHighestDifficulty));
  }
  if (AchieveManager* achievements = AchieveManager::Instance) {
    achievements->LoadData(data.achieveFinish);
  }
}

}  // namespace corvel::TitleScreen
