#pragma once

#include <functional>

#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/battle/game_controller.h"
#include "game/core/state.h"

namespace engine {
class InputAction;
}

namespace corvel::Core {

// Base of the battle states: finds its GameController when created and reads the controller's
// scene references through accessors of the same names.
class GameState : public State {
  ENGINE_COMPONENT(GameState, State)
 public:
  void Awake() override;

  engine::Ref<GameController> owner;

  engine::PlayerInput* playerInput() const;
  engine::Canvas* MainCanvas() const;
  PauseController* pauseController() const;
  int numPowerupChoices() const;
  engine::GameObject* player() const;
  Health* playerHealth() const;
  PlayerXP* playerXP() const;
  engine::GameObject* playerFogRevealer() const;
  CameraRig* playerCameraRig() const;
  engine::AudioClip* battleMusic() const;
  SoundEffectSO* youSurvivedSFX() const;
  SoundEffectSO* youDiedSFX() const;
  SoundEffectSO* levelUpSFX() const;
  ShootingCursor* shootingCursor() const;
  engine::GameObject* hud() const;
  engine::GameObject* JoystickPanel() const;
  engine::RectTransform* MoveJoystick() const;
  engine::RectTransform* ShootJoystick() const;
  engine::GameObject* runEndPanel() const;
  engine::Text* runEndMessage() const;
  engine::Button* retryRunButton() const;
  engine::Button* quitToTitleButton() const;
  engine::GameObject* pauseMenu() const;
  engine::Button* pauseResumeButton() const;
  engine::Button* optionsButton() const;
  engine::Button* synergiesButton() const;
  engine::Button* giveupButton() const;
  engine::GameObject* optionsMenu() const;
  engine::Button* optionsBackButton() const;
  engine::Button* PauseBtn() const;
  engine::GameObject* mouseAmmoUI() const;
  engine::GameObject* powerupListUI() const;
  HitlessDetector* hitlessDetector() const;

 protected:
  // Asks the machine for state T.
  template <class T>
  void ChangeState() {
    if (GameController* controller = owner.Get()) controller->ChangeState<T>();
  }
  // The same, from the state's own routine.
  template <class T>
  void ChangeStateFromRoutine() {
    LeaveFromRoutine([this] { ChangeState<T>(); });
  }

  // Calls `onPress` at each press of the hero's "Pause" action (Escape, the pad's Start) until
  // StopListeningToPauseKey. The keyboard's key is a desktop key and counts only in editor mode;
  // the pad's Start counts everywhere, as a pad has no other way to pause.
  void ListenToPauseKey(std::function<void()> onPress);
  void StopListeningToPauseKey();

  // The music's low-pass filter, through the audio manager.
  static void SetLowPassFilter(bool isOn);
  // Plays the sound effect when it is set.
  static void PlaySound(SoundEffectSO* sound);
  // Shows or hides an object, when there is one.
  static void Show(engine::GameObject* go, bool shown);

 private:
  engine::InputAction* _pauseAction = nullptr;
};

}  // namespace corvel::Core
