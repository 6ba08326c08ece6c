#pragma once

#include <cstdint>

namespace engine {

// Heap allocations (calls of any global operator new) made by this program so far. The engine
// replaces the global operator new and delete to count them (one relaxed atomic add each), so
// the game can report allocations in steady play and benchmarks can count them.
uint64_t AllocationCount();

// Allocations made since it was constructed.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace engine
