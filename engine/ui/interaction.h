#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;
class InputSystem;
class UiSystem;
class TweenSystem;
class CameraShaker;
class AudioSystem;

struct InteractionOptions {
  // No device events from SDL and no sound; the scripted input source still plays.
  bool headless = true;
  // `--touch`: editor mode off (no desktop aiming, pause or reload keys), as on a phone; the
  // mouse still works as a finger.
  bool touchMode = false;
  // False: silent, as headless.
  bool audio = true;
  // Where input/ and sounds/ are read from; empty: the game's content folder.
  std::filesystem::path contentDir;
};

struct InteractionSystems {
  InputSystem* input = nullptr;
  UiSystem* ui = nullptr;
  TweenSystem* tweens = nullptr;
  CameraShaker* shaker = nullptr;
  AudioSystem* audio = nullptr;
};

// Loads content/input/ (action maps) and content/sounds/ (synthesised clips), appending their
// problems, then adds the input, UI, tween, camera-shake and audio systems to the world, in
// that order. Call it after the presentation is installed (its event pump feeds the input) and
// before the rest of the content loads (scenes name the actions and clips).
InteractionSystems InstallInteraction(World& world, const InteractionOptions& options,
                                      std::vector<std::string>& problems);

}  // namespace engine
