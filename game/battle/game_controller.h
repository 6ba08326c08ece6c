#pragma once

#include <string_view>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/object.h"
#include "game/core/state_machine.h"

namespace engine {
class AudioClip;
class Button;
class Camera;
class Canvas;
class GameObject;
class PlayerInput;
class RectTransform;
class Text;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}  // namespace corvel

namespace corvel::Player {
class Health;
class HitlessDetector;
class PlayerXP;
class ShootingCursor;
}  // namespace corvel::Player

namespace corvel::Core {

class CameraRig;
class PauseController;
using Player::Health;
using Player::HitlessDetector;
using Player::PlayerXP;
using Player::ShootingCursor;

// A pixel-perfect camera's reference resolution in assets pixels.
struct ReferenceResolution {
  int width = 0;
  int height = 0;
  bool operator==(const ReferenceResolution&) const = default;
};

// The battle scene's state machine: holds the scene objects the battle states need and runs
// the states, from the opening through combat, the menus and the end of the run.
class GameController : public StateMachine {
  ENGINE_COMPONENT(GameController, StateMachine)
 public:
  // The cameras' reference height when the map does not choose one.
  static constexpr int kDefaultCameraHeight = 450;
  static constexpr int kTweenCapacity = 5000000;

  // Hero.
  engine::Ref<engine::PlayerInput> playerInput;
  engine::Ref<engine::Canvas> MianCanvas;
  engine::Ref<PauseController> pauseController;
  int numPowerupChoices = 5;
  engine::Ref<engine::GameObject> player;
  engine::Ref<Health> playerHealth;
  engine::Ref<PlayerXP> playerXP;
  engine::Ref<engine::GameObject> playerFogRevealer;
  engine::Ref<CameraRig> playerCameraRig;
  // Sound.
  engine::AssetRef<engine::AudioClip> battleMusic;
  engine::AssetRef<SoundEffectSO> youSurvivedSFX;
  engine::AssetRef<SoundEffectSO> youDiedSFX;
  engine::AssetRef<SoundEffectSO> levelUpSFX;
  engine::Ref<ShootingCursor> shootingCursor;
  // UI.
  engine::Ref<engine::GameObject> hud;
  engine::Ref<engine::GameObject> JoystickPanel;
  engine::Ref<engine::RectTransform> MoveJoystick;
  engine::Ref<engine::RectTransform> ShootJoystick;
  // The end of the run: a headline and the two ways out.
  engine::Ref<engine::GameObject> runEndPanel;
  engine::Ref<engine::Text> runEndMessage;
  engine::Ref<engine::Button> retryRunButton;
  engine::Ref<engine::Button> quitToTitleButton;
  engine::Ref<engine::GameObject> pauseMenu;
  engine::Ref<engine::Button> pauseResumeButton;
  engine::Ref<engine::Button> optionsButton;
  engine::Ref<engine::Button> synergiesButton;
  engine::Ref<engine::Button> giveupButton;
  engine::Ref<engine::GameObject> optionsMenu;
  engine::Ref<engine::Button> optionsBackButton;
  engine::Ref<engine::Button> PauseBtn;
  engine::Ref<engine::GameObject> mouseAmmoUI;
  engine::Ref<engine::GameObject> powerupListUI;
  engine::Ref<engine::Text> FpsTMP;
  engine::Ref<engine::GameObject> EventSystem;
  engine::Ref<engine::GameObject> EventSystem_Mobile;
  engine::Ref<HitlessDetector> hitlessDetector;
  std::vector<engine::Ref<engine::Camera>> PixelPerfectCameras;

  // Layer indices of the two monster layers.
  static inline int MonsterLayer = -1;
  static inline int VisibleInFogMonsterLayer = -1;
  // Half the view's extent in world units (whole units).
  static inline int ScreenToWorldWidth = 0;
  static inline int ScreenToWorldHeight = 0;
  // Frame-rate meter (debug builds only).
  static inline float MeanFps = 0;
  static inline float GameFrames = 0;
  static inline float TotalFps = 0;
  static inline float updateInterval = 1;
  static inline double lastInterval = 0;
  static inline int frames = 0;
  static inline float fps = 0;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // floor(screen width / screen height × reference height), made even; 0 (the viewport's own
  // width) for a screen without height.
  static ReferenceResolution CameraReference(int screenWidth, int screenHeight,
                                             int referenceHeight);
  // The cameras' reference height for this battle.
  static int CameraHeight();
  // The machine's current state's class name ("" before the first state).
  std::string_view CurrentStateName() const;

 private:
  void UpdateFpsMeter();

  bool _debugBuild = false;
};

}  // namespace corvel::Core
