/*
 * Prepares a battle scene and hands control to its states. Awake makes the shared pooler, looks up
 * layers, fits the cameras to the screen and picks the event system; Start then sets up tweens and
 * enters InitState, from where the states lead the battle. CameraHeight and CameraReference supply
 * the resolution that Awake gives to the cameras. After that, the controller's own work per frame
 * is the frame rate meter, which runs in debug builds only.
 */
#include "game/battle/game_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/input/player_input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/camera_rig.h"
#include "game/battle/init_state.h"
#include "game/battle/pause_controller.h"
#include "game/battle/version_style.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "game/player/hitless_detector.h"
#include "game/player/player_xp.h"
#include "game/player/shooting_cursor.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/loadout/map_initializer.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(GameController)

void GameController::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerInput", playerInput);
  // The quoted names are the keys the archive sees, so even an odd spelling like this one has to
  // stay in step with the stored content.
  a.Field("MianCanvas", MianCanvas);
  a.Field("pauseController", pauseController);
  a.Field("numPowerupChoices", numPowerupChoices);
  a.Field("player", player);
  a.Field("playerHealth", playerHealth);
  a.Field("playerXP", playerXP);
  a.Field("playerFogRevealer", playerFogRevealer);
  a.Field("playerCameraRig", playerCameraRig);
  a.Field("battleMusic", battleMusic);
  a.Field("youSurvivedSFX", youSurvivedSFX);
  a.Field("youDiedSFX", youDiedSFX);
  a.Field("levelUpSFX", levelUpSFX);
  a.Field("shootingCursor", shootingCursor);
  a.Field("hud", hud);
  a.Field("JoystickPanel", JoystickPanel);
  a.Field("MoveJoystick", MoveJoystick);
  a.Field("ShootJoystick", ShootJoystick);
  a.Field("runEndPanel", runEndPanel);
  a.Field("runEndMessage", runEndMessage);
  a.Field("retryRunButton", retryRunButton);
  a.Field("quitToTitleButton", quitToTitleButton);
  a.Field("pauseMenu", pauseMenu);
  a.Field("pauseResumeButton", pauseResumeButton);
  a.Field("optionsButton", optionsButton);
  a.Field("synergiesButton", synergiesButton);
  a.Field("giveupButton", giveupButton);
  a.Field("optionsMenu", optionsMenu);
  a.Field("optionsBackButton", optionsBackButton);
  a.Field("PauseBtn", PauseBtn);
  a.Field("mouseAmmoUI", mouseAmmoUI);
  a.Field("powerupListUI", powerupListUI);
  a.Field("FpsTMP", FpsTMP);
  a.Field("EventSystem", EventSystem);
  a.Field("EventSystem_Mobile", EventSystem_Mobile);
  a.Field("hitlessDetector", hitlessDetector);
  a.Field("PixelPerfectCameras", PixelPerfectCameras);
}

// Finds the width that keeps the screen's proportions at the reference height. A 1920 × 1080
// screen at height 450 gives 1920 × 450 / 1080 = 800. The product is formed in 64 bits before
// dividing, so it cannot overflow an int and loses no precision early.
ReferenceResolution GameController::CameraReference(int screenWidth, int screenHeight,
                                                    int referenceHeight) {
  // A screen without height has no proportions, and the division below would be by zero. The width
  // comes back as 0.
  if (screenHeight <= 0) return {0, referenceHeight};
  // Whole numbers throughout: 2340 × 450 / 1080 is exactly 975, which floating point may miss.
  auto width = static_cast<int>(static_cast<int64_t>(screenWidth) * referenceHeight / screenHeight);
  // An odd width drops to the even number below, as 975 becomes 974, so that half of it is still a
  // whole number of pixels.
  if (width % 2 != 0) width -= 1;
  return {width, referenceHeight};
}

int GameController::CameraHeight() {
  // The played map sets how much of the world the cameras show.
  const auto* initializer = engine::World::HasCurrent()
                                ? engine::World::Current().FindFirstOfType<MapInitializer>(true)
                                : nullptr;
  const MapData* map = initializer ? initializer->map() : nullptr;
  // A map with a height of 0 or less leaves the choice to the default, as does having no world, no
  // initializer or no map.
  return map && map->cameraHeight > 0 ? map->cameraHeight : kDefaultCameraHeight;
}

std::string_view GameController::CurrentStateName() const {
  State* state = CurrentState();
  // The name is empty until the first state has been entered.
  return state ? state->GetType().name : std::string_view();
}

void GameController::Awake() {
  // A battle started directly (no title before it) makes the shared pooler here, before the
  // scene's later roots wake and register their pools.
  ObjectPooler::CreateSharedIfNeeded();
  const engine::LayerTable& layers = gameObject()->world().layers();
  MonsterLayer = layers.NameToLayer("Monster");
  VisibleInFogMonsterLayer = layers.NameToLayer("VisibleInFogMonster");

  ReferenceResolution reference =
      CameraReference(engine::Screen::width(), engine::Screen::height(), CameraHeight());
  for (const engine::Ref<engine::Camera>& ref : PixelPerfectCameras) {
    if (engine::Camera* camera = ref.Get()) {
      camera->referenceHeight = reference.height;
      camera->referenceWidth = reference.width;
    }
  }
  // The first camera stands for them all. Dividing by pixels per unit and then by 2 gives the
  // distance from the centre of the view to its edge in world units: 800 × 450 at 25 pixels per
  // unit gives 16 and 9. This has to follow the loop above, which sets the sizes read here.
  // Without a first camera both values stay as they were.
  if (!PixelPerfectCameras.empty()) {
    if (const engine::Camera* first = PixelPerfectCameras.front().Get()) {
      // A setting of 0 or less counts as 1, which keeps the divisions below defined.
      int ppu = first->assetsPPU > 0 ? first->assetsPPU : 1;
      ScreenToWorldWidth = first->referenceWidth / ppu / 2;
      ScreenToWorldHeight = first->referenceHeight / ppu / 2;
    }
  }

  // The desktop event system goes off before the mobile one comes on, so this switch does not
  // leave both active in between.
  if (engine::GameObject* desktop = EventSystem.Get()) desktop->SetActive(false);
  if (engine::GameObject* mobile = EventSystem_Mobile.Get()) mobile->SetActive(true);

  // Kept in a field because Update tests it on each frame.
  _debugBuild = VersionStyle::DebugBuild();
  if (engine::Text* label = FpsTMP.Get()) label->gameObject()->SetActive(_debugBuild);
}

void GameController::Start() {
  // Done before the first state is entered, so tweens started from that state on find the capacity
  // already set.
  engine::Tweens::Init(kTweenCapacity);
  ChangeState<InitState>();
  // The mean is over this battle: the total restarts with the frame count, or after a retry the
  // earlier runs' total would be divided by the new run's frames.
  GameFrames = 0;
  TotalFps = 0;
  MeanFps = 0;
}

void GameController::Update() {
  if (_debugBuild) UpdateFpsMeter();
}

void GameController::UpdateFpsMeter() {
  frames += 1;
  // Real time, so the meter goes on measuring while the game's time scale is 0.
  double now = engine::Time::realtimeSinceStartup();
  if (lastInterval + updateInterval < now) {
    // Divides by the time that really passed, which can exceed updateInterval: 30 frames in 0.6 s
    // give 50.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
  GameFrames += 1;
  // The latest fps is added on every frame, including those between two measurements, so the mean
  // is weighted by frames and not by time. 30 frames at 60 followed by 30 at 30 give (1800 + 900)
  // / 60 = 45. GameFrames was raised just before, so the divisor is at least 1.
  TotalFps += fps;
  MeanFps = TotalFps / GameFrames;
  if (engine::Text* label = FpsTMP.Get()) {
    char buffer[64];
    auto written =
        fmt::format_to_n(buffer, sizeof buffer, "FPS\uFF1A{} MeanFps:{}",
                         static_cast<int>(std::ceil(fps)), static_cast<int>(std::ceil(MeanFps)));
    // format_to_n reports the length the whole text would need, which may be more than the buffer
    // holds, and adds no terminating zero. The view is therefore given an explicit length, capped
    // at the buffer's size.
    label->SetText(
        std::string_view(buffer, written.size < sizeof buffer ? written.size : sizeof buffer));
  }
}

}  // namespace corvel::Core
