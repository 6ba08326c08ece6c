#pragma once

#include <cstddef>

namespace engine {

// Where every Object (scene objects, components, assets) is made. Pools make them by the
// thousand and each frame's passes walk them all, so they lie in large pages: a pass over ten
// thousand monsters then finds each one's address translation in a handful of entries instead of
// one per object, which the processor's translation cache can no longer hold at such counts.
// Objects are made in order from the same block, as an object and then its components are, so a
// pooled copy's parts still lie side by side. A freed block is kept for the next object of its
// size. Objects are made and destroyed on the main thread only (as their handles are).
class ObjectHeap {
 public:
  // Blocks are aligned to 16 bytes, or to `alignment` up to a cache line (64). Counted as one
  // allocation, as a call of the global operator new is.
  static void* Allocate(std::size_t size, std::size_t alignment = 16);
  // Takes the size and alignment the block was asked with.
  static void Free(void* block, std::size_t size, std::size_t alignment = 16) noexcept;
};

}  // namespace engine
