/*
 * Gives render tests a sprite built from text and a comparison of a drawn image with a stored PNG.
 * The comparison first handles a request to rewrite the golden, then loads it, checks the size and
 * counts differing pixels, stopping at the first step that settles the result. A golden that
 * cannot be loaded, or too many differing pixels, also leaves the actual image on disk.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/render_harness.h"

#include <filesystem>
#include <vector>

namespace engine::test {

Sprite* RenderHarness::SpriteFromText(const std::string& name, const std::string& text) {
  // A name already registered returns that sprite and ignores the text, so different pictures need
  // different names.
  if (Sprite* existing = Assets().Find<Sprite>(name)) return existing;
  std::vector<std::string> errors;
  auto sprite = ParseSprite(text, name + ".sprite", name, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  if (!sprite) return nullptr;
  // Taken before the move below empties the smart pointer.
  Sprite* raw = sprite.get();
  RegisterSprite(std::move(sprite), name, errors);
  return raw;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const platform::Image& image,
                                         int tolerance) {
  std::string path = std::string(CORVEL_TEST_DATA_DIR) + "/render/" + name + ".png";
  std::string error;
  const char* update = std::getenv("CORVEL_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    if (!platform::SavePng(path, image, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  platform::Image golden;
  if (!platform::LoadPng(path, golden, error)) {
    platform::SavePng(name + ".actual.png", image, error);
    return ::testing::AssertionFailure()
           << "no golden image " << path << " (run with CORVEL_UPDATE_GOLDENS=1 to make it)";
  }
  // Must come before the loop, which uses one index into both pixel buffers.
  if (golden.width != image.width || golden.height != image.height) {
    return ::testing::AssertionFailure()
           << name << ": size " << image.width << "x" << image.height << " but the golden is "
           << golden.width << "x" << golden.height;
  }
  int differing = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    for (int c = 0; c < 4; ++c) {
      if (std::abs(image.pixels[i + c] - golden.pixels[i + c]) > tolerance) {
        ++differing;
        // Counts a pixel once, however many channels differ.
        break;
      }
    }
  }
  // Integer division: 160 x 160 gives 25600 / 500 = 51, and an image under 500 pixels allows none.
  int allowed = image.width * image.height / 500;
  if (differing > allowed) {
    platform::SavePng(name + ".actual.png", image, error);
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ from the golden image (at most "
           << allowed << " may); see " << std::filesystem::absolute(name + ".actual.png");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::test
