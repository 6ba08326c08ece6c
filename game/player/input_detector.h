#pragma once

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_event.h"
#include "engine/object/component.h"

namespace engine {
class InputAction;
class InputActionAsset;
}  // namespace engine

namespace corvel::Player {

// Tells the scenes which kind of device the player is using, across scene loads. The first one
// created is kept for the whole run; later ones destroy their object, but first hand it the
// listeners their scene authored (the kept one's listeners went with the scene before) and have it
// tell them at once which kind is in use.
class InputDetector : public engine::Component {
  ENGINE_COMPONENT(InputDetector, engine::Component)
 public:
  static inline InputDetector* Instance = nullptr;

  bool usingGamepad = false;
  engine::AssetRef<engine::InputActionAsset> inputs;
  // Keyboard or mouse used.
  engine::SceneEvent<> onControllerActive;
  // Gamepad used.
  engine::SceneEvent<> onControllerInactive;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Takes a later scene's authored listeners in place of the ones of the scene before.
  void AdoptListeners(InputDetector& later);
  void Announce();

  bool _anyUsed = false;
  engine::InputAction* _kbmAction = nullptr;
  engine::InputAction* _gamepadAction = nullptr;
};

}  // namespace corvel::Player
