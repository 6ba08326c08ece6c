/*
 * Forwards each read to the current InputSystem, looked up anew on every call so that no pointer
 * is held between calls. Without a system the reads give zero, false or null.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace engine::Input {

int touchCount() {
  InputSystem* input = InputSystem::Instance();
  return input ? input->touchscreen().touchCount() : 0;
}

const Touch& GetTouch(int index) {
  // Returned by reference, so it has to outlive the call; an index out of range gets it too.
  static const Touch none;
  InputSystem* input = InputSystem::Instance();
  if (!input || index < 0 || index >= input->touchscreen().touchCount()) return none;
  return input->touchscreen().touch(index);
}

Vec2 mousePosition() {
  InputSystem* input = InputSystem::Instance();
  return input ? input->mouse().position() : Vec2{};
}

bool editorMode() {
  InputSystem* input = InputSystem::Instance();
  return input && input->editorMode();
}

Gamepad* currentGamepad() {
  InputSystem* input = InputSystem::Instance();
  return input ? input->currentGamepad() : nullptr;
}

bool gamepadConnected() {
  InputSystem* input = InputSystem::Instance();
  return input && input->gamepadConnected();
}

}  // namespace engine::Input
