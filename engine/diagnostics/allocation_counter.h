#pragma once

#include <cstdint>

namespace engine {

// Heap allocations (calls of any global operator new, and objects made in the object heap) made
// by this program so far. The engine replaces the global operator new and delete to count them
// (one relaxed atomic add each), so the game can report allocations in steady play and
// benchmarks can count them.
uint64_t AllocationCount();
// Counts one allocation made by an allocator of the engine's own.
void CountAllocation();

// Allocations made since it was constructed.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace engine
