/*
 * Tests rectangle packing at two levels. PackAll chooses a page size within limits and writes a
 * position into each item, while AtlasPacker fills a page of fixed size one Insert at a time.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/render/atlas_packer.h"

namespace engine {
namespace {

// Edges that only touch do not overlap: with a at x 0, width 8, and b at x 8, the test 8 < 8 is
// false.
bool Overlap(const PackItem& a, const PackItem& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AtlasPacker, PlacesManyRectanglesInsideThePageWithoutOverlap) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> side(1, 40);
  std::vector<PackItem> items(300);
  for (auto& item : items) item = {side(rng), side(rng)};
  int w = 0, h = 0;
  ASSERT_TRUE(PackAll(items, 64, 4096, w, h));
  long area = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const PackItem& a = items[i];
    area += a.width * a.height;
    ASSERT_GE(a.x, 0);
    ASSERT_GE(a.y, 0);
    ASSERT_LE(a.x + a.width, w);
    ASSERT_LE(a.y + a.height, h);
    for (size_t j = i + 1; j < items.size(); ++j)
      ASSERT_FALSE(Overlap(a, items[j])) << i << " " << j;
  }
  // The page grew no further than needed: the next smaller page cannot hold the area.
  EXPECT_GT(area, static_cast<long>(w) * h / 4);
}

TEST(AtlasPacker, GrowsThePageAndKeepsRoomForReservedRows) {
  // These squares would fill a 256 x 256 page to the last pixel, so the 100 reserved rows force a
  // larger one.
  std::vector<PackItem> items(16, PackItem{64, 64});
  int w = 0, h = 0;
  ASSERT_TRUE(PackAll(items, 64, 1024, w, h, 100));
  EXPECT_EQ(w * h >= 16 * 64 * 64 + w * 100, true);
  int lowest = 0;
  for (const auto& item : items) lowest = std::max(lowest, item.y + item.height);
  EXPECT_LE(lowest + 100, h);
}

TEST(AtlasPacker, RefusesWhatCannotFitAndLeavesItemsUnplaced) {
  std::vector<PackItem> items{{300, 10}, {10, 10}};
  int w = 0, h = 0;
  // One item wider than the 256 limit fails the whole call, and even the small one that would fit
  // is left at -1.
  EXPECT_FALSE(PackAll(items, 64, 256, w, h));
  EXPECT_EQ(items[1].x, -1);
  AtlasPacker packer;
  packer.Reset(16, 16);
  int x = 0, y = 0;
  // The first piece takes rows 0 to 7 across the full width, so the two 8 x 8 squares share the
  // rows below and leave nothing free.
  EXPECT_TRUE(packer.Insert(16, 8, x, y));
  EXPECT_TRUE(packer.Insert(8, 8, x, y));
  EXPECT_EQ((std::pair{x, y}), (std::pair{0, 8}));
  EXPECT_TRUE(packer.Insert(8, 8, x, y));
  EXPECT_EQ((std::pair{x, y}), (std::pair{8, 8}));
  EXPECT_FALSE(packer.Insert(1, 1, x, y));  // full
  EXPECT_FALSE(packer.Insert(0, 4, x, y));
}

}  // namespace
}  // namespace engine
