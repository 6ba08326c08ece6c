#pragma once

#include "engine/input/input_devices.h"
#include "engine/math/vector.h"

namespace engine {

// Short reads of the live input system; without one (a world with no input) they read as idle.
namespace Input {

int touchCount();
// Touches in index order; the i-th after a lifted finger has moved up.
const Touch& GetTouch(int index);
Vec2 mousePosition();
// Editor mode: desktop aiming, the pause and reload keys (see engine/input/README.md).
bool editorMode();
Gamepad* currentGamepad();
bool gamepadConnected();

}  // namespace Input

}  // namespace engine
