#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/data/asset_database.h"
#include "engine/object/world.h"
#include "engine/platform/video_image.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"

namespace engine::test {

// A world with the presentation installed: windowed on SDL's software renderer (dummy video
// driver unless one is set), or headless.
class RenderHarness {
 public:
  explicit RenderHarness(int width, int height, bool headless = false) {
    if (!headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    PresentationOptions options;
    options.headless = headless;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.targetFrameRate = 0;
    options.renderDriver = "software";
    system = InstallPresentation(world, options);
    system->SetReadBack(true);
  }

  void Frame(float dt = 1.0f / 60) {
    now += dt;
    world.RunFrame(dt, now);
  }

  // A sprite parsed from text and registered under its name (once per process).
  static Sprite* SpriteFromText(const std::string& name, const std::string& text);

  World world{WorldConfig{.headless = true}};
  RenderSystem* system = nullptr;
  double now = 0;
};

// Compares the image with tests/data/render/<name>.png: fails when more than 0.2% of the pixels
// differ by more than `tolerance` in some channel. CORVEL_UPDATE_GOLDENS=1 rewrites the file;
// a mismatch writes <name>.actual.png next to the test binary for inspection.
::testing::AssertionResult MatchesGolden(const std::string& name, const platform::Image& image,
                                         int tolerance = 8);

}  // namespace engine::test
