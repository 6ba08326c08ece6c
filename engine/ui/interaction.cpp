/*
 * Loads the input and sound content, then builds the interactive systems and returns pointers to
 * them. Reported load problems do not stop the set-up: they are added to the caller's list and the
 * systems are still created. The world takes ownership of the systems, so the returned pointers
 * are borrowed.
 */
#include "engine/ui/interaction.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_content.h"
#include "engine/input/input_content.h"
#include "engine/input/input_system.h"
#include "engine/object/world.h"
#include "engine/platform/input_backend.h"
#include "engine/platform/resources.h"
#include "engine/tween/camera_shake.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace engine {

InteractionSystems InstallInteraction(World& world, const InteractionOptions& options,
                                      std::vector<std::string>& problems) {
  const std::filesystem::path& content =
      options.contentDir.empty() ? platform::ContentFolder() : options.contentDir;
  for (std::string& p : LoadInputContent(content)) problems.push_back(std::move(p));
  for (std::string& p : LoadSoundContent(content)) problems.push_back(std::move(p));

  InteractionSystems systems;
  InputOptions input;
  input.editorMode = !options.touchMode;
  systems.input = world.AddSystem(std::make_unique<InputSystem>(input));
  // The backend is given the input system, so that system must exist first; a headless run starts
  // none.
  if (!options.headless) systems.input->SetBackend(platform::StartInputBackend(*systems.input));
  systems.ui = world.AddSystem(std::make_unique<UiSystem>());
  systems.tweens = world.AddSystem(std::make_unique<TweenSystem>());
  systems.shaker = world.AddSystem(std::make_unique<CameraShaker>());
  AudioOptions audio;
  // Headless overrides the audio option.
  audio.enabled = options.audio && !options.headless;
  systems.audio = world.AddSystem(std::make_unique<AudioSystem>(audio));
  return systems;
}

}  // namespace engine
