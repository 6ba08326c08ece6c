/*
 * Holds the scene references that the title's states share and acts as their state machine. Awake
 * sets up the frame rate, tweens, object pool, camera and event systems and subscribes to the save
 * event; Start then enters InitState. When a save is about to be written, TakeSnapshot copies the
 * live points and unlocks into the record, so a state can call Save without gathering them itself.
 */
#include "game/title/title_screen_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/battle/game_controller.h"
#include "game/battle/points_tracker.h"
#include "game/core/object_pooler.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/save/save_system.h"
#include "game/progression/unlock/unlockables_manager.h"
#include "game/title/difficulty_controller.h"
#include "game/title/init_state.h"
#include "game/title/loading_ui.h"
#include "game/ui/menu/loadout_menus.h"
#include "game/ui/menu/panel.h"
#include "game/ui/options/options_setter.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(TitleScreenController)

void TitleScreenController::Fields(engine::Archive& a) {
  Super::Fields(a);
  // The archive identifies each reference by its string, so renaming a member must leave the
  // string as it is or existing scene data no longer matches.
  a.Field("gamepadCursor", gamepadCursor);
  a.Field("DefaultMapData", DefaultMapData);
  a.Field("screenCover", screenCover);
  a.Field("titlePanel", titlePanel);
  a.Field("selectPanel", selectPanel);
  a.Field("mainMenuPanel", mainMenuPanel);
  a.Field("languageMenuPanel", languageMenuPanel);
  a.Field("optionsMenuPanel", optionsMenuPanel);
  a.Field("runeMenuPanel", runeMenuPanel);
  a.Field("modeSelectPanel", modeSelectPanel);
  a.Field("achievePanel", achievePanel);
  a.Field("powerupPanel", powerupPanel);
  a.Field("loadingUI", loadingUI);
  a.Field("eyes", eyes);
  a.Field("titleScreenMusic", titleScreenMusic);
  a.Field("modeSelectMenu", modeSelectMenu);
  a.Field("characterSelectMenu", characterSelectMenu);
  a.Field("gunSelectMenu", gunSelectMenu);
  a.Field("characterUnlocker", characterUnlocker);
  a.Field("gunUnlocker", gunUnlocker);
  a.Field("difficultyController", difficultyController);
  a.Field("optionsSetter", optionsSetter);
  // The order counts: LangaugeState puts a connected pad's selection on the first entry.
  a.Field("changeLanguageButtons", changeLanguageButtons);
  a.Field("startButton", startButton);
  a.Field("languageButton", languageButton);
  a.Field("optionsButton", optionsButton);
  a.Field("optionsBackButton", optionsBackButton);
  a.Field("loadoutPlayButton", loadoutPlayButton);
  a.Field("loadoutBackButton", loadoutBackButton);
  a.Field("runesButton", runesButton);
  a.Field("runeConfirmButton", runeConfirmButton);
  a.Field("modeSelectStartButton", modeSelectStartButton);
  a.Field("modeSelectBackButton", modeSelectBackButton);
  a.Field("achieveButton", achieveButton);
  a.Field("achieveCloseButton", achieveCloseButton);
  a.Field("powerupButton", powerupButton);
  a.Field("powerupCloseButton", powerupCloseButton);
  a.Field("EventSystem", EventSystem);
  a.Field("EventSystem_Mobile", EventSystem_Mobile);
  a.Field("PixelPerfectCamera", PixelPerfectCamera);
}

void TitleScreenController::Awake() {
  engine::Screen::SetTargetFrameRate(kTargetFrameRate);
  engine::Tweens::Init(kTweenCapacity);
  ObjectPooler::CreateSharedIfNeeded();
  if (engine::Camera* camera = PixelPerfectCamera.Get()) {
    // The width is worked out from the screen's size and the camera's own reference height. Only
    // the width is written back, so the height set in the scene stands.
    const Core::ReferenceResolution reference = Core::GameController::CameraReference(
        engine::Screen::width(), engine::Screen::height(), camera->referenceHeight);
    camera->referenceWidth = reference.width;
  }
  // There is no platform check: the mobile object is used everywhere, and the desktop one goes off
  // first so that the two are not active together.
  if (engine::GameObject* desktop = EventSystem.Get()) desktop->SetActive(false);
  if (engine::GameObject* mobile = EventSystem_Mobile.Get()) mobile->SetActive(true);
  // The event is static and so outlives this scene's objects, while the listener refers to this
  // controller; OnDestroy therefore has to take it off.
  SaveSystem::BeforeSaveEvent.AddListener(
      Event<SaveData&>::Listener::Of<&TitleScreenController::TakeSnapshot>(this));
}

void TitleScreenController::OnDestroy() {
  // Built from the same method and object as in Awake so that it matches the listener added there.
  // Left in place, the next save would call into a destroyed controller.
  SaveSystem::BeforeSaveEvent.RemoveListener(
      Event<SaveData&>::Listener::Of<&TitleScreenController::TakeSnapshot>(this));
}

void TitleScreenController::TakeSnapshot(SaveData& data) {
  // Points come from a static tracker and are copied every time. Unlocks are copied only when
  // their list exists, so a missing list leaves the record's earlier values. Difficulty and
  // achievements are not written here.
  data.points = Core::PointsTracker::pts();
  if (const UnlockablesManager* heroes = characterUnlocker.Get()) {
    data.characterUnlocks = heroes->unlockData();
  }
  if (const UnlockablesManager* guns = gunUnlocker.Get()) data.gunUnlocks = guns->unlockData();
}

// InitState loads the record and hands it to the lists, so it has to precede any state that saves;
// otherwise the snapshot would store the lists' unloaded contents.
void TitleScreenController::Start() { ChangeState<InitState>(); }

std::string_view TitleScreenController::CurrentStateName() const {
  State* state = CurrentState();
  // With no current state, as before Start, the result is an empty view.
  return state ? state->GetType().name : std::string_view();
}

}  // namespace corvel::TitleScreen
