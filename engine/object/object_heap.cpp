#include "engine/object/object_heap.h"

#include <cstdint>
#include <new>

#include "engine/diagnostics/allocation_counter.h"
#include "engine/platform/large_pages.h"

namespace engine {

namespace {

// Under the address sanitizer objects come from the global operator new, so it still sees each
// one's bounds and use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnHeap = false;
#else
constexpr bool kOwnHeap = true;
#endif

constexpr std::size_t kGranule = 16;
// Larger objects (a few assets) are rare and come from the global operator new.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 2 * platform::kLargePageBytes;

struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  std::byte* next = nullptr;
  std::byte* end = nullptr;
  FreeBlock* free[kClasses] = {};
};

// Constant-initialised, so objects made during static start-up find it ready.
constinit Heap heap;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* ObjectHeap::Allocate(std::size_t size) {
  if (!kOwnHeap || size > kLargest) return ::operator new(size);
  if (size == 0) size = 1;
  CountAllocation();
  const std::size_t sizeClass = ClassOf(size);
  if (FreeBlock* block = heap.free[sizeClass]) {
    heap.free[sizeClass] = block->next;
    return block;
  }
  const std::size_t bytes = (sizeClass + 1) * kGranule;
  if (heap.end - heap.next < static_cast<std::ptrdiff_t>(bytes)) {
    // The rest of the old chunk is left unused: at most one object's worth.
    auto* chunk = static_cast<std::byte*>(platform::ReserveLargePages(kChunkBytes));
    if (!chunk) throw std::bad_alloc();
    heap.next = chunk;
    heap.end = chunk + kChunkBytes;
  }
  void* block = heap.next;
  heap.next += bytes;
  return block;
}

void ObjectHeap::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kOwnHeap || size > kLargest) {
    ::operator delete(block, size);
    return;
  }
  if (size == 0) size = 1;
  const std::size_t sizeClass = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = heap.free[sizeClass];
  heap.free[sizeClass] = freed;
}

}  // namespace engine
