#include "engine/object/object_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/diagnostics/allocation_counter.h"
#include "engine/object/world.h"
#include "engine/platform/large_pages.h"

using namespace engine;

namespace {

struct Block {
  std::uintptr_t start;
  std::size_t size;
  std::size_t alignment;
};

// Each block filled with its own byte, so an overlap shows as another block's byte.
bool Overlaps(std::vector<Block> blocks) {
  std::sort(blocks.begin(), blocks.end(),
            [](const Block& a, const Block& b) { return a.start < b.start; });
  for (size_t i = 1; i < blocks.size(); ++i) {
    if (blocks[i - 1].start + blocks[i - 1].size > blocks[i].start) return true;
  }
  return false;
}

}  // namespace

TEST(ObjectHeap, BlocksOfEverySizeAreAlignedApartAndCounted) {
  // Of the sizes objects come in, and beyond the largest the heap keeps.
  const std::size_t sizes[] = {1, 16, 24, 100, 760, 2048, 2049, 5000};
  constexpr int kRounds = 600;
  std::vector<Block> blocks;
  blocks.reserve(kRounds * std::size(sizes));
  const AllocationScope scope;
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t size : sizes) {
      const std::size_t alignment = round % 3 == 0 ? 64 : 16;
      void* p = ObjectHeap::Allocate(size, alignment);
      std::memset(p, static_cast<int>(blocks.size() & 0xFF), size);
      blocks.push_back({reinterpret_cast<std::uintptr_t>(p), size, alignment});
    }
  }
  EXPECT_EQ(scope.Count(), blocks.size());
  EXPECT_FALSE(Overlaps(blocks));
  for (size_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(blocks[i].start % blocks[i].alignment, 0u)
        << "block " << i << " of " << blocks[i].size;
    const auto* bytes = reinterpret_cast<const unsigned char*>(blocks[i].start);
    ASSERT_EQ(bytes[blocks[i].size - 1], i & 0xFF) << "block " << i << " was written over";
  }
  for (const Block& b : blocks) {
    ObjectHeap::Free(reinterpret_cast<void*>(b.start), b.size, b.alignment);
  }
}

TEST(ObjectHeap, AFreedBlockServesTheNextObjectOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under the address sanitizer objects come from the global operator new";
#endif
  void* a = ObjectHeap::Allocate(200);
  void* b = ObjectHeap::Allocate(200);
  ObjectHeap::Free(a, 200);
  // Same size class (rounded to 16 bytes), latest freed first; another class does not take it.
  void* other = ObjectHeap::Allocate(40);
  EXPECT_NE(other, a);
  void* again = ObjectHeap::Allocate(193);
  EXPECT_EQ(again, a);
  for (auto [p, size] : {std::pair{b, 200}, {other, 40}, {again, 193}}) ObjectHeap::Free(p, size);
  // A block keeps its alignment: a line-aligned one freed serves only the next line-aligned ask.
  void* lined = ObjectHeap::Allocate(256, 64);
  ObjectHeap::Free(lined, 256, 64);
  void* plain = ObjectHeap::Allocate(256);
  EXPECT_NE(plain, lined);
  EXPECT_EQ(ObjectHeap::Allocate(256, 64), lined);
  ObjectHeap::Free(plain, 256);
  ObjectHeap::Free(lined, 256, 64);

  // Objects go through it: a destroyed one's memory is where the next of its kind is made, on a
  // cache line of its own.
  World world;
  GameObject* first = world.CreateObject("first");
  void* where = first;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(where) % 64, 0u);
  first->Destroy();
  world.FlushEndOfFrame();
  EXPECT_EQ(static_cast<void*>(world.CreateObject("second")), where);
}

// A component's buffer made as the component is lies close behind it, in the same page, and keeps
// what it holds as it grows past the heap's largest class.
TEST(ObjectHeap, ABufferReservedAfterAnObjectLiesCloseBehindIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under the address sanitizer objects come from the global operator new";
#endif
  World world;
  GameObject* owner = world.CreateObject("owner");
  AllocationScope scope;
  std::vector<int, ObjectHeapAllocator<int>> values;
  values.reserve(16);
  EXPECT_EQ(scope.Count(), 1u);
  const auto end = reinterpret_cast<std::uintptr_t>(owner) + sizeof(GameObject);
  const auto start = reinterpret_cast<std::uintptr_t>(values.data());
  EXPECT_GE(start, end);
  EXPECT_LT(start, end + 4096);
  for (int i = 0; i < 1000; ++i) values.push_back(i);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(values[i], i);
}

TEST(LargePages, BlocksAreAlignedToALargePageAndWholeToTheEnd) {
  const std::size_t bytes = 2 * platform::kLargePageBytes;
  auto* block = static_cast<unsigned char*>(platform::ReserveLargePages(bytes));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::kLargePageBytes, 0u);
  block[0] = 1;
  block[bytes - 1] = 2;
  EXPECT_EQ(block[0] + block[bytes - 1], 3);
}
