/*
 * Loads the game's content from disk, builds one scene from it and runs that scene in a window on
 * the software renderer. Problems found while loading are filtered first, then 90 frames are run
 * and the last picture is read back. Colours, brightness at two points and the draw statistics are
 * checked instead of a golden image, so the scene's art can change a little without failing the
 * test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/data/content.h"
#include "engine/data/project_settings.h"
#include "engine/object/world.h"
#include "engine/render/render_content.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"

namespace engine {
namespace {

// The RenderShowcase scene loads from content and draws every kind of renderer.
TEST(RenderShowcase, LoadsFromContentAndDrawsTheWholeScene) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Content is shared by the whole process, so it is emptied here and again at the end, once the
  // world built from it is gone.
  Content::Instance().Clear();
  std::filesystem::path dir = CORVEL_CONTENT_DIR;
  {
    World world;
    std::vector<std::string> problems;
    LoadProjectSettings(world, dir, problems);
    LoadRenderContent(dir.string(), problems);
    for (const std::string& p : Content::Instance().Load(world, dir)) problems.push_back(p);
    for (const std::string& p : problems) {
      // Problems elsewhere in the content do not fail this test; a message counts when it names
      // the scene or a path in the sprite or animation folders.
      bool ours = p.find("RenderShowcase") != std::string::npos ||
                  p.find("/sprites/") != std::string::npos ||
                  p.find("/animations/") != std::string::npos;
      EXPECT_FALSE(ours) << p;
    }
    PresentationOptions options;
    options.headless = false;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    options.targetFrameRate = 0;
    options.renderDriver = "software";
    RenderSystem* system = InstallPresentation(world, options);
    ASSERT_TRUE(system->hasWindow());
    system->SetReadBack(true);
    // Set before LoadScene, which passes on just a name for the builder to look up.
    world.SetSceneBuilder(
        [](World& w, std::string_view name) { return Content::Instance().BuildScene(w, name); });
    world.LoadScene("RenderShowcase");
    world.FlushEndOfFrame();
    double now = 0;
    // 90 steps of 1/60 s give the scene 1.5 seconds to play.
    for (int i = 0; i < 90; ++i) {
      now += 1.0 / 60;
      world.RunFrame(1.0f / 60, now);
    }
    platform::Image image;
    ASSERT_TRUE(system->ReadFrame(image));
    // Kept for looking at: the test's picture of the scene.
    std::string shot = (std::filesystem::temp_directory_path() / "render_showcase.png").string();
    std::string error;
    platform::SavePng(shot, image, error);
    SCOPED_TRACE("picture: " + shot);

    // Sprites, text and effects make a busy picture; the lit middle is bright, the fogged corner
    // is dark.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      // Packs red, green and blue into one number and drops alpha, so 255, 128, 0 becomes
      // 0xFF8000.
      colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u);
    // The sum runs from 0 to 765, so 200 means about 67 per channel.
    auto brightness = [&](int x, int y) {
      const uint8_t* p = image.At(x, y);
      return p[0] + p[1] + p[2];
    };
    EXPECT_GT(brightness(320 + 40, 180 + 60), 200);  // grass in the light
    EXPECT_LT(brightness(600, 120), 150);            // grass in the dark
    EXPECT_GE(system->stats().renderersDrawn, 15);
    // With 15 or more renderers drawn, this holds only if several share a draw call.
    EXPECT_LE(system->stats().drawCalls, 8);
    EXPECT_NE(world.FindFirstOfType<TextMesh>(), nullptr);
  }
  Content::Instance().Clear();
}

}  // namespace
}  // namespace engine
