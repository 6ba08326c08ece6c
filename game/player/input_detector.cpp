/*
 * Listens to one input action for keyboard and mouse and one for the gamepad, and raises the
 * matching scene event each time either starts. A single instance does this across scenes: Awake
 * settles which one stays, Start subscribes only that one, and AdoptListeners swaps in the
 * listeners of each newly loaded scene.
 */
#include "game/player/input_detector.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_action.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace corvel::Player {

void InputDetector::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("inputs", inputs);
  a.Field("onControllerActive", onControllerActive);
  a.Field("onControllerInactive", onControllerInactive);
}

void InputDetector::Awake() {
  if (Instance && Instance != this) {
    Instance->AdoptListeners(*this);
    gameObject()->Destroy();
    return;
  }
  Instance = this;
  // The whole hierarchy from the root is kept, not just this object.
  gameObject()->world().DontDestroyOnLoad(transform().root()->gameObject());
}

void InputDetector::Start() {
  engine::InputActionAsset* asset = inputs.Get();
  if (Instance != this || !asset) return;
  _kbmAction = asset->FindAction("InputDetector", "KBMUsed");
  _gamepadAction = asset->FindAction("InputDetector", "GamepadUsed");
  if (_kbmAction) {
    _kbmAction->started().Connect(this, [this](const engine::InputCallbackContext&) {
      // Set before Announce, which picks the event by this flag.
      usingGamepad = false;
      Announce();
    });
  }
  if (_gamepadAction) {
    _gamepadAction->started().Connect(this, [this](const engine::InputCallbackContext&) {
      usingGamepad = true;
      Announce();
    });
  }
}

void InputDetector::Announce() {
  _anyUsed = true;
  if (usingGamepad) {
    onControllerInactive.Invoke();
  } else {
    onControllerActive.Invoke();
  }
}

void InputDetector::AdoptListeners(InputDetector& later) {
  // Replaces the earlier calls instead of adding to them.
  onControllerActive.persistentCalls() = later.onControllerActive.persistentCalls();
  onControllerInactive.persistentCalls() = later.onControllerInactive.persistentCalls();
  // Before any device is used, usingGamepad is false merely by default, so nothing is announced.
  if (_anyUsed) Announce();
}

void InputDetector::OnDestroy() {
  if (_kbmAction) _kbmAction->started().Disconnect(this);
  if (_gamepadAction) _gamepadAction->started().Disconnect(this);
  // A later duplicate being destroyed must leave the kept Instance in place.
  if (Instance == this) Instance = nullptr;
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::InputDetector)
