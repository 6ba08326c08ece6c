/*
 * Installs the engine's parts in a world and returns them together with the problems met on the
 * way. The content folder is settled first because settings, render content, interaction, the
 * layer matrix and game content all take it as their source. Load problems are gathered in one
 * list rather than ending the installation.
 */
#include "engine/runtime/engine_setup.h"

#include "engine/data/content.h"
#include "engine/object/world.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/render/render_content.h"
#include "engine/render/render_system.h"

namespace engine {

EngineSetup InstallEngine(World& world, const EngineOptions& options) {
  EngineSetup setup;
  std::filesystem::path dir =
      options.contentDir.empty() ? platform::ContentFolder() : options.contentDir;
  setup.settings = LoadProjectSettings(world, dir, setup.problems);

  PresentationOptions presentation;
  presentation.headless = options.headless;
  presentation.width = options.width;
  presentation.height = options.height;
  presentation.screenshotPath = options.screenshotPath;
  presentation.screenshotFrame = options.screenshotFrame;
  setup.render = InstallPresentation(world, presentation);
  LoadRenderContent(dir.string(), setup.problems);

  InteractionOptions interaction;
  interaction.headless = options.headless;
  interaction.touchMode = options.touchMode;
  // A headless run gets no audio, whatever the options ask.
  interaction.audio = options.audio && !options.headless;
  interaction.contentDir = dir;
  setup.interaction = InstallInteraction(world, interaction, setup.problems);

  PhysicsSettings2D physics;
  // Values missing from the settings keep the defaults of PhysicsSettings2D.
  physics.cellSize = setup.settings.physics.cellSize.value_or(physics.cellSize);
  physics.separationPasses =
      setup.settings.physics.separationPasses.value_or(physics.separationPasses);
  // The world takes ownership of the system, and setup keeps what AddSystem returns.
  setup.physics = world.AddSystem(std::make_unique<PhysicsWorld2D>(physics));
  LayerMatrix matrix;
  // If Load returns false, the physics world keeps the layer matrix it already has.
  if (LayerMatrix::Load(dir / "physics" / "layer_matrix.json", world.layers(), matrix,
                        setup.problems)) {
    setup.physics->SetLayerMatrix(matrix);
  }
  world.AddSystem(std::make_unique<PreferencesAutoSave>());

  std::vector<std::string> contentProblems = Content::Instance().Load(world, dir);
  setup.problems.insert(setup.problems.end(), contentProblems.begin(), contentProblems.end());
  // The builder captures nothing and goes to the shared Content instance when a scene is requested
  // by name.
  world.SetSceneBuilder(
      [](World& w, std::string_view name) { return Content::Instance().BuildScene(w, name); });
  return setup;
}

}  // namespace engine
