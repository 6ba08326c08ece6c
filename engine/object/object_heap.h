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

// For a buffer that a component reserves as it is made and that a pass reads every frame: taken
// from the object heap, it lies close behind its component (a freed block of its size may serve
// instead) rather than wherever the global heap has room, and in the same large pages.
template <typename T>
struct ObjectHeapAllocator {
  using value_type = T;
  ObjectHeapAllocator() = default;
  template <typename U>
  ObjectHeapAllocator(const ObjectHeapAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    return static_cast<T*>(ObjectHeap::Allocate(n * sizeof(T), Alignment()));
  }
  void deallocate(T* p, std::size_t n) noexcept { ObjectHeap::Free(p, n * sizeof(T), Alignment()); }
  template <typename U>
  bool operator==(const ObjectHeapAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr std::size_t Alignment() { return alignof(T) > 16 ? alignof(T) : 16; }
};

}  // namespace engine
