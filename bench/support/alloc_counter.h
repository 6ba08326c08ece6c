#pragma once

#include <cstdint>

namespace bench {

// Heap allocations (calls of any global operator new) made by this program so far. Linking
// bench/support/alloc_counter.cpp replaces the global operator new and delete to count them.
uint64_t AllocationCount();

// Allocations made since it was constructed.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
