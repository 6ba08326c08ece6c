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
constexpr std::size_t kLine = 64;
// Larger objects (a few assets) are rare and come from the global operator new.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kGranule;
// One range for as long as it lasts, so objects made one after another stay contiguous. Each new
// range starts the next object on the same offset of a large page, and the objects of a pool that
// straddles several then line up with each other: the offset within a large page picks the cache
// set, and in the largest fights 4 MiB ranges took twice the trips to memory of a single one.
constexpr std::size_t kRangeBytes = platform::kLargePageReservation;
// What is asked for when the system refuses a range that large (a limit on address space).
constexpr std::size_t kSmallRangeBytes = 2 * platform::kLargePageBytes;

struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  std::byte* next = nullptr;
  std::byte* end = nullptr;
  // By alignment (16 bytes, a cache line), then size class: a block keeps the alignment it was
  // made with.
  FreeBlock* free[2][kClasses] = {};
};

// Constant-initialised, so objects made during static start-up find it ready.
constinit Heap heap;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* ObjectHeap::Allocate(std::size_t size, std::size_t alignment) {
  const bool lineAligned = alignment > kGranule;
  if (!kOwnHeap || size > kLargest || alignment > kLine) {
    return lineAligned ? ::operator new (size, std::align_val_t{alignment}) : ::operator new(size);
  }
  if (size == 0) size = 1;
  CountAllocation();
  const std::size_t sizeClass = ClassOf(size);
  FreeBlock*& freed = heap.free[lineAligned][sizeClass];
  if (FreeBlock* block = freed) {
    freed = block->next;
    return block;
  }
  const std::size_t bytes = (sizeClass + 1) * kGranule;
  const std::size_t step = lineAligned ? kLine : kGranule;
  const auto at = reinterpret_cast<std::uintptr_t>(heap.next);
  auto* start = heap.next + ((at + step - 1) / step * step - at);
  if (!heap.next || heap.end - start < static_cast<std::ptrdiff_t>(bytes)) {
    // The rest of the old range is left unused: less than the largest object.
    std::size_t rangeBytes = kRangeBytes;
    auto* range = static_cast<std::byte*>(platform::ReserveLargePages(rangeBytes));
    if (!range && rangeBytes > kSmallRangeBytes) {
      rangeBytes = kSmallRangeBytes;
      range = static_cast<std::byte*>(platform::ReserveLargePages(rangeBytes));
    }
    if (!range) throw std::bad_alloc();
    start = range;
    heap.end = range + rangeBytes;
  }
  heap.next = start + bytes;
  return start;
}

void ObjectHeap::Free(void* block, std::size_t size, std::size_t alignment) noexcept {
  if (!block) return;
  const bool lineAligned = alignment > kGranule;
  if (!kOwnHeap || size > kLargest || alignment > kLine) {
    if (lineAligned) {
      ::operator delete (block, std::align_val_t{alignment});
    } else {
      ::operator delete(block);
    }
    return;
  }
  if (size == 0) size = 1;
  FreeBlock*& freed = heap.free[lineAligned][ClassOf(size)];
  auto* released = static_cast<FreeBlock*>(block);
  released->next = freed;
  freed = released;
}

}  // namespace engine
