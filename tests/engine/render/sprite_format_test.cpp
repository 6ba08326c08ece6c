/*
 * Checks the sprite text format from both sides: good text parsed in memory, and a folder of
 * broken files loaded from the test data. ParseSprite returns the sprite directly and leaves the
 * registry alone, while LoadSprites registers what it reads under the file's name and returns a
 * count. Both append their messages to the caller's list, which the tests search by substring. The
 * registry outlives a single test, so the tests that load the folder are written to pass in either
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// Matches part of a message, so a test can leave out the wording it does not care about. An empty
// list gives false.
bool Has(const std::vector<std::string>& errors, const std::string& text) {
  for (const auto& e : errors) {
    if (e.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(SpriteFormat, ReadsPaletteFramesPivotAndPixelsPerUnit) {
  std::vector<std::string> errors;
  auto sprite = ParseSprite(
      "# a comment\n"
      "pivot 1 0\n"
      "ppu 8\n"
      "palette\n"
      "  r #FF0000\n"
      "  g #00FF0080\n"
      "frame open\n"
      "  r.\n"
      "  gr\n"
      "frame\n"
      "  ..\n"
      "  .g\n",
      "Door.sprite", "Door", errors);
  ASSERT_TRUE(sprite) << errors.front();
  EXPECT_EQ(sprite->width, 2);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->pivot, (Vec2{1, 0}));
  EXPECT_EQ(sprite->pixelsPerUnit, 8);
  ASSERT_EQ(sprite->frameCount(), 2);
  EXPECT_EQ(sprite->frames[0].name, "open");
  // Rows are stored top down as written; '.' is transparent.
  const platform::Image& f0 = sprite->frames[0].pixels;
  // Six hex digits give an opaque colour: 'r' is #FF0000, so red and alpha are both 255.
  EXPECT_EQ((std::vector<int>{f0.At(0, 0)[0], f0.At(0, 0)[3]}), (std::vector<int>{255, 255}));
  EXPECT_EQ(f0.At(1, 0)[3], 0);
  // Eight digits carry alpha last: 0x80 is 128.
  EXPECT_EQ((std::vector<int>{f0.At(0, 1)[1], f0.At(0, 1)[3]}), (std::vector<int>{255, 128}));
  // 2 pixels at 8 per unit make 0.25 units each way.
  EXPECT_EQ(sprite->worldSize(), (Vec2{0.25f, 0.25f}));
  // Out-of-range frame numbers clamp instead of reading past the end.
  EXPECT_EQ(&sprite->frame(7), &sprite->frames[1]);
  EXPECT_EQ(&sprite->frame(-1), &sprite->frames[0]);
}

TEST(SpriteFormat, DefaultPivotIsTheCentreAndBottomIsBottomCentre) {
  std::vector<std::string> errors;
  auto centre = ParseSprite("palette\nk #000000\nframe\nkkkk\nkkkk\n", "a", "a", errors);
  auto bottom =
      ParseSprite("pivot bottom\npalette\nk #000000\nframe\nkkkk\nkkkk\n", "b", "b", errors);
  ASSERT_TRUE(centre && bottom);
  // The pivot is in pixels with y counted up from the bottom edge: a 4 x 2 frame has its centre at
  // (2, 1) and its bottom centre at (2, 0).
  EXPECT_EQ(centre->pivot, (Vec2{2, 1}));
  EXPECT_EQ(bottom->pivot, (Vec2{2, 0}));
}

struct BadCase {
  const char* file;
  const char* message;  // "file:line: ..." expected in the errors
};

class BadSpriteFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSpriteFile, IsReportedWithFileAndLine) {
  // A static is initialised once, so when the cases run in one process the folder is read for the
  // first and the others search the same messages.
  static std::vector<std::string> errors = [] {
    std::vector<std::string> e;
    LoadSprites(std::string(CORVEL_TEST_DATA_DIR) + "/render/bad", e);
    return e;
  }();
  EXPECT_TRUE(Has(errors, GetParam().message)) << "errors were:\n"
                                               << [&] {
                                                    std::string all;
                                                    for (auto& e : errors) all += e + "\n";
                                                    return all;
                                                  }();
  // A broken file registers nothing.
  std::string name = std::string(GetParam().file);
  // Sprites are registered without the extension: "ShortRow.sprite" is looked up as "ShortRow".
  EXPECT_EQ(Assets().Find<Sprite>(name.substr(0, name.find('.'))), nullptr);
}

// The number after the file name is the line the message must point at. Text may stop early, as
// "lies outside" does, because Has looks for a substring.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadSpriteFile,
    ::testing::Values(
        BadCase{"ShortRow.sprite", "ShortRow.sprite:6: row has 2 pixels, expected 3"},
        BadCase{"BadColour.sprite", "BadColour.sprite:2: bad colour '#12345'"},
        BadCase{"UnknownKey.sprite", "UnknownKey.sprite:4: column 2: 'x' is not in the palette"},
        BadCase{"FrameHeight.sprite", "FrameHeight.sprite:6: frame 1 has 1 rows, expected 2"},
        BadCase{"NoFrames.sprite", "NoFrames.sprite:3: no frames"},
        BadCase{"PivotOutside.sprite", "PivotOutside.sprite:1: pivot (40, 0) lies outside"},
        BadCase{"UnknownDirective.sprite", "UnknownDirective.sprite:1: unexpected 'size 4'"}));

TEST(SpriteFormat, GoodFilesBesideBadOnesStillLoadAndNamesMustBeUnique) {
  std::vector<std::string> errors;
  // Loading twice makes the second load clash with the first, whichever test loaded first.
  LoadSprites(std::string(CORVEL_TEST_DATA_DIR) + "/render/bad", errors);
  // Drops the first load's messages, so the clash found below must come from the second.
  errors.clear();
  LoadSprites(std::string(CORVEL_TEST_DATA_DIR) + "/render/bad", errors);
  // '.' may be redefined as an opaque colour.
  Sprite* fine = Assets().Find<Sprite>("Fine");
  // The clash leaves a sprite registered under the name, so the lookup still succeeds.
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->frames[0].pixels.At(0, 0)[3], 255);
  EXPECT_TRUE(Has(errors, "a sprite named 'Fine' already exists"));
  errors.clear();
  // A missing folder is reported and counts as zero sprites loaded. The message shows that the
  // loader looks in "sprites" under the directory it is given.
  EXPECT_EQ(LoadSprites("/nonexistent", errors), 0);
  EXPECT_TRUE(Has(errors, "/nonexistent/sprites: no sprite folder"));
}

}  // namespace
}  // namespace engine
