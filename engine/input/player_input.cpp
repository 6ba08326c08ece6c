/*
 * Ties a component to the shared input system: it seeds the control scheme on waking, reports the
 * current one and looks up actions in its asset.
 */
#include "engine/input/player_input.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_system.h"

namespace engine {

void PlayerInput::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("actions", actions);
  a.Field("defaultControlScheme", defaultControlScheme);
}

void PlayerInput::Awake() {
  InputSystem* input = InputSystem::Instance();
  // Before any device has been used the authored default stands.
  if (input && input->currentControlScheme().empty()) {
    input->SetControlScheme(defaultControlScheme);
  }
}

void PlayerInput::OnDestroy() { user_.UnpairAll(); }

const std::string& PlayerInput::currentControlScheme() const {
  InputSystem* input = InputSystem::Instance();
  // Without an input system, or before a scheme is set, the authored default answers. The
  // reference points into the system or this component, so copy it to keep it.
  return input && !input->currentControlScheme().empty() ? input->currentControlScheme()
                                                         : defaultControlScheme;
}

InputAction* PlayerInput::FindAction(std::string_view map, std::string_view action) const {
  return actions ? actions->FindAction(map, action) : nullptr;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PlayerInput)
