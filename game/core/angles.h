#pragma once

namespace corvel {

// Degrees per radian as the game's rules round it (one bit from the engine's kRadToDeg): every
// turn the game works out from a direction uses it, so bullets, guns and monsters agree.
inline constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace corvel
