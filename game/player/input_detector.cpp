/*
 * Watches two input actions and passes on which kind of device was used last, as events and as a
 * flag. Awake settles which instance survives, Start connects that one to the actions, and
 * OnDestroy disconnects it.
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
    gameObject()->Destroy();
    return;
  }
  Instance = this;
  // The root is kept because this component may sit on a child object.
  gameObject()->world().DontDestroyOnLoad(transform().root()->gameObject());
}

void InputDetector::Start() {
  engine::InputActionAsset* asset = inputs.Get();
  // The Instance check keeps a duplicate from connecting, should its Start still run after Awake
  // asked for its destruction.
  if (Instance != this || !asset) return;
  _kbmAction = asset->FindAction("InputDetector", "KBMUsed");
  _gamepadAction = asset->FindAction("InputDetector", "GamepadUsed");
  if (_kbmAction) {
    // The event goes out each time the action starts, even if the device is the same, and before
    // the flag changes, so listeners still read the old usingGamepad.
    _kbmAction->started().Connect(this, [this](const engine::InputCallbackContext&) {
      onControllerActive.Invoke();
      usingGamepad = false;
    });
  }
  if (_gamepadAction) {
    _gamepadAction->started().Connect(this, [this](const engine::InputCallbackContext&) {
      onControllerInactive.Invoke();
      usingGamepad = true;
    });
  }
}

void InputDetector::OnDestroy() {
  if (_kbmAction) _kbmAction->started().Disconnect(this);
  if (_gamepadAction) _gamepadAction->started().Disconnect(this);
  // A destroyed duplicate must not clear the pointer to the surviving instance.
  if (Instance == this) Instance = nullptr;
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::InputDetector)
