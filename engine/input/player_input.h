#pragma once

#include <string>

#include "engine/data/archive.h"
#include "engine/input/input_action.h"
#include "engine/input/input_devices.h"
#include "engine/object/component.h"

namespace engine {

// A player's view of the input: the actions asset it uses, its current control scheme and the
// devices paired with it. Switching the component off keeps the scheme tracking and the actions
// running; it only stops its own callbacks.
class PlayerInput : public Component {
  ENGINE_COMPONENT(PlayerInput, Component)
 public:
  AssetRef<InputActionAsset> actions;
  std::string defaultControlScheme = "Keyboard&Mouse";

  void Fields(Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // "Keyboard&Mouse" or "Gamepad": the scheme of the device used last.
  const std::string& currentControlScheme() const;
  InputUser& user() { return user_; }
  InputAction* FindAction(std::string_view map, std::string_view action) const;

 private:
  InputUser user_;
};

}  // namespace engine
