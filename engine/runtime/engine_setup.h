#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/project_settings.h"
#include "engine/ui/interaction.h"

namespace engine {

class World;
class RenderSystem;
class PhysicsWorld2D;

struct EngineOptions {
  bool headless = true;
  bool touchMode = false;  // editor mode off, as on a phone
  bool audio = true;
  int width = 1280;
  int height = 720;
  std::string screenshotPath;
  int64_t screenshotFrame = 0;
  std::filesystem::path contentDir;  // empty: the game's content folder
};

struct EngineSetup {
  ProjectSettings settings;
  std::vector<std::string> problems;  // broken content: the game must not start
  RenderSystem* render = nullptr;
  InteractionSystems interaction;
  PhysicsWorld2D* physics = nullptr;
};

// Installs every engine subsystem into the world and loads the content, in the order they need:
// project settings (layers), presentation and its sprites, input and sounds, physics and its
// layer matrix, the preferences saver, then templates, data assets and scenes. Used by the game
// and by tests that run the real engine.
EngineSetup InstallEngine(World& world, const EngineOptions& options);

}  // namespace engine
