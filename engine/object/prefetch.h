#pragma once

#include <cstddef>

namespace engine {

// Hot loops walk thousands of objects and components that lie apart on the heap; asking for
// each one some iterations before it is read lets those cache misses overlap with the work on
// the ones before.
inline void Prefetch(const void* address) { __builtin_prefetch(address); }

// Every cache line of *object, for loops that read fields spread over the whole of it.
template <class T>
inline void PrefetchObject(const T* object) {
  constexpr size_t kLine = 64;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (size_t offset = 0; offset < sizeof(T); offset += kLine) Prefetch(bytes + offset);
}

}  // namespace engine
