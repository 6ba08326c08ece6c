#include <gtest/gtest.h>

#include <memory>

#include "engine/object/game_object.h"
#include "engine/platform/video_image.h"
#include "engine/render/screen_draw.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

struct SlicedImage {
  SlicedImage() {
    platform::Image pixels;
    pixels.Resize(16, 16);
    sprite = Sprite::FromImage("frame16", pixels, {8, 8});
    image = h.world.CreateObject("Frame")->AddComponent<Image>();
    image->sprite.Set(sprite.get(), sprite->name);
    image->type = ImageType::Sliced;
    image->border = 5;
    image->pixelSize = 2;
  }
  const std::vector<ScreenDraw::Item>& Draw(const Rect& rect, float scale) {
    ScreenDraw& screen = h.system->screen();
    h.Frame();
    image->Draw(screen, rect, 1, scale);
    return screen.items();
  }
  test::RenderHarness h{800, 450, /*headless=*/true};
  std::unique_ptr<Sprite> sprite;
  Image* image = nullptr;
};

// The corners keep the border at its pixel size, on whole screen pixels, and the nine pieces
// tile the rectangle without gaps or overlaps; the middle takes the rest.
TEST(SlicedImage, CornersKeepTheirSizeAndThePiecesTileTheRectangle) {
  SlicedImage frame;
  const auto& items = frame.Draw({10.3f, 20.6f, 200, 100}, 1.5f);
  ASSERT_EQ(items.size(), 9u);
  const ScreenSprite& corner = items[0].sprite;
  EXPECT_FLOAT_EQ(corner.rect.x, 10);
  EXPECT_FLOAT_EQ(corner.rect.y, 21);
  EXPECT_FLOAT_EQ(corner.rect.width, 15);  // 5 pixels of 2 canvas units at scale 1.5
  EXPECT_FLOAT_EQ(corner.rect.height, 15);
  EXPECT_FLOAT_EQ(corner.source.width, 5.0f / 16);
  for (int row = 0; row < 3; ++row) {
    float x = 10;
    for (int col = 0; col < 3; ++col) {
      const ScreenSprite& piece = items[row * 3 + col].sprite;
      EXPECT_FLOAT_EQ(piece.rect.x, x) << row << "," << col;
      x += piece.rect.width;
    }
    EXPECT_FLOAT_EQ(x, 210);
  }
  EXPECT_FLOAT_EQ(items[4].sprite.rect.width, 170);
  EXPECT_FLOAT_EQ(items[4].sprite.source.x, 5.0f / 16);
  EXPECT_FLOAT_EQ(items[4].sprite.source.width, 6.0f / 16);
}

// A rectangle smaller than two borders gives each side half of it, and a side with no middle
// left draws no middle pieces; without a border the sprite is stretched whole.
TEST(SlicedImage, SmallRectanglesShareThemselvesBetweenTheBorders) {
  SlicedImage frame;
  const auto& small = frame.Draw({0, 0, 40, 12}, 1.5f);
  ASSERT_EQ(small.size(), 6u);
  EXPECT_FLOAT_EQ(small[0].sprite.rect.height, 6);
  EXPECT_FLOAT_EQ(small[0].sprite.rect.width, 6);
  frame.image->border = 0;
  const auto& whole = frame.Draw({0, 0, 40, 12}, 1.5f);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_FLOAT_EQ(whole[0].sprite.rect.width, 40);
}

}  // namespace
}  // namespace engine
