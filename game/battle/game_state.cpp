/*
 * Gives the battle states their access to the scene and a few shared helpers. Awake finds the
 * controller once, and the accessors then read its fields through owner at each call, so they
 * return null (or 0) when no controller was found. The helpers build on this: the pause-key pair
 * reaches the input action through playerInput(), while PlaySound and Show accept the null an
 * accessor may return. A state that starts listening to the pause key must stop again when it
 * leaves, as PauseState does in its RemoveListeners.
 */
#include "game/battle/game_state.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/type_registry.h"
#include "engine/input/input_action.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_manager.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/camera_rig.h"
#include "game/battle/game_controller.h"
#include "game/battle/pause_controller.h"
#include "game/player/health.h"
#include "game/player/hitless_detector.h"
#include "game/player/player_xp.h"
#include "game/player/shooting_cursor.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(GameState)

void GameState::Awake() {
  // A derived state that overrides Awake has to call this one too, since the accessors,
  // ChangeState and the pause key all depend on owner.
  owner = GetComponentInParent<GameController>();
  // Only logged: the state stays usable, but its accessors return null and its ChangeState does
  // nothing.
  if (!owner) engine::Log::Error("A battle state has no GameController on its object or above");
}

// Nothing is cached here or in the accessors below, so a field changed on the controller shows at
// the next call. Callers check the pointer before using it.
engine::PlayerInput* GameState::playerInput() const {
  return owner ? owner->playerInput.Get() : nullptr;
}
// The one accessor whose name differs from its field, MianCanvas.
engine::Canvas* GameState::MainCanvas() const { return owner ? owner->MianCanvas.Get() : nullptr; }
PauseController* GameState::pauseController() const {
  return owner ? owner->pauseController.Get() : nullptr;
}
// Without a controller the answer is 0, not the field's default of 5.
int GameState::numPowerupChoices() const { return owner ? owner->numPowerupChoices : 0; }
engine::GameObject* GameState::player() const { return owner ? owner->player.Get() : nullptr; }
Health* GameState::playerHealth() const { return owner ? owner->playerHealth.Get() : nullptr; }
PlayerXP* GameState::playerXP() const { return owner ? owner->playerXP.Get() : nullptr; }
engine::GameObject* GameState::playerFogRevealer() const {
  return owner ? owner->playerFogRevealer.Get() : nullptr;
}
CameraRig* GameState::playerCameraRig() const {
  return owner ? owner->playerCameraRig.Get() : nullptr;
}
engine::AudioClip* GameState::battleMusic() const {
  return owner ? owner->battleMusic.Get() : nullptr;
}
SoundEffectSO* GameState::youSurvivedSFX() const {
  return owner ? owner->youSurvivedSFX.Get() : nullptr;
}
SoundEffectSO* GameState::youDiedSFX() const { return owner ? owner->youDiedSFX.Get() : nullptr; }
SoundEffectSO* GameState::levelUpSFX() const { return owner ? owner->levelUpSFX.Get() : nullptr; }
ShootingCursor* GameState::shootingCursor() const {
  return owner ? owner->shootingCursor.Get() : nullptr;
}
engine::GameObject* GameState::hud() const { return owner ? owner->hud.Get() : nullptr; }
engine::GameObject* GameState::JoystickPanel() const {
  return owner ? owner->JoystickPanel.Get() : nullptr;
}
engine::RectTransform* GameState::MoveJoystick() const {
  return owner ? owner->MoveJoystick.Get() : nullptr;
}
engine::RectTransform* GameState::ShootJoystick() const {
  return owner ? owner->ShootJoystick.Get() : nullptr;
}
engine::GameObject* GameState::runEndPanel() const {
  return owner ? owner->runEndPanel.Get() : nullptr;
}
engine::Text* GameState::runEndMessage() const {
  return owner ? owner->runEndMessage.Get() : nullptr;
}
engine::Button* GameState::retryRunButton() const {
  return owner ? owner->retryRunButton.Get() : nullptr;
}
engine::Button* GameState::quitToTitleButton() const {
  return owner ? owner->quitToTitleButton.Get() : nullptr;
}
engine::GameObject* GameState::pauseMenu() const {
  return owner ? owner->pauseMenu.Get() : nullptr;
}
// PauseState asks for its buttons once to add its listeners and again to remove them, so the
// controller's field must hold the same button in between, or the first one keeps its listener.
engine::Button* GameState::pauseResumeButton() const {
  return owner ? owner->pauseResumeButton.Get() : nullptr;
}
engine::Button* GameState::optionsButton() const {
  return owner ? owner->optionsButton.Get() : nullptr;
}
engine::Button* GameState::synergiesButton() const {
  return owner ? owner->synergiesButton.Get() : nullptr;
}
engine::Button* GameState::giveupButton() const {
  return owner ? owner->giveupButton.Get() : nullptr;
}
engine::GameObject* GameState::optionsMenu() const {
  return owner ? owner->optionsMenu.Get() : nullptr;
}
engine::Button* GameState::optionsBackButton() const {
  return owner ? owner->optionsBackButton.Get() : nullptr;
}
engine::Button* GameState::PauseBtn() const { return owner ? owner->PauseBtn.Get() : nullptr; }
engine::GameObject* GameState::mouseAmmoUI() const {
  return owner ? owner->mouseAmmoUI.Get() : nullptr;
}
// PauseState shows this list on entering but hides it only when play resumes, so it stays up while
// the options page is open.
engine::GameObject* GameState::powerupListUI() const {
  return owner ? owner->powerupListUI.Get() : nullptr;
}
HitlessDetector* GameState::hitlessDetector() const {
  return owner ? owner->hitlessDetector.Get() : nullptr;
}

void GameState::ListenToPauseKey(std::function<void()> onPress) {
  // Must come before _pauseAction is overwritten, or the earlier connection could no longer be
  // reached. It also means a second call replaces the first callback.
  StopListeningToPauseKey();
  engine::PlayerInput* actions = playerInput();
  _pauseAction = actions ? actions->FindAction("PlayerMap", "Pause") : nullptr;
  // Without a hero input or a "Pause" action, onPress is dropped silently.
  if (!_pauseAction) return;
  _pauseAction->started().Connect(
      this, [onPress = std::move(onPress)](const engine::InputCallbackContext& context) {
        // A press that carries no device counts as not coming from a pad.
        const bool fromPad =
            context.device && context.device->kind() == engine::DeviceKind::Gamepad;
        engine::InputSystem* input = engine::InputSystem::Instance();
        // Editor mode is read at each press, not when listening starts. With it off, Escape gives
        // false and false and is ignored, while the pad's Start passes on fromPad alone.
        if (fromPad || (input && input->editorMode())) onPress();
      });
}

void GameState::StopListeningToPauseKey() {
  if (_pauseAction) _pauseAction->started().Disconnect(this);
  // Cleared so that a repeated call does nothing.
  _pauseAction = nullptr;
}

void GameState::SetLowPassFilter(bool isOn) {
  if (AudioManager* audio = AudioManager::Instance) {
    audio->SetLowPassFilter(isOn);
  } else {
    engine::Log::Error("There is no AudioManager for the music's low-pass filter");
  }
}

void GameState::PlaySound(SoundEffectSO* sound) {
  if (sound) sound->Play();
}

void GameState::Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace corvel::Core
