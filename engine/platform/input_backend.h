#pragma once

#include <memory>

namespace engine {
class InputSystem;
class InputBackend;
}  // namespace engine

namespace engine::platform {

// Feeds SDL's keyboard, mouse, touch and game-controller events (from the event pump) into the
// input system, converted to screen pixels with the origin at the bottom-left and y up.
// Controllers are opened and closed as they are plugged in and out.
std::unique_ptr<InputBackend> StartInputBackend(InputSystem& input);

}  // namespace engine::platform
