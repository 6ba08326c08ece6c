#include "engine/platform/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#else
#include <cstdlib>
#endif

namespace engine::platform {

void* ReserveLargePages(std::size_t bytes) {
#if defined(__linux__)
  // Map one page more than asked and trim both ends, so the block starts on a page boundary
  // (a large page is only used for an aligned range). Pages are taken as they are touched.
  const std::size_t mapped = bytes + kLargePageBytes;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + mapped;
  if (end > aligned + bytes)
    munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  // Only advice: where the system keeps large pages for those who ask (or gives none), the
  // block works the same with ordinary pages.
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
#else
  return std::aligned_alloc(kLargePageBytes, bytes);
#endif
}

}  // namespace engine::platform
