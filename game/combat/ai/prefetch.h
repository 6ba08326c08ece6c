#pragma once

#include <cstddef>

namespace corvel {

// Asks for every cache line of *object ahead of its use. The steering and movement loops read a
// few fields of thousands of components and transforms that lie apart on the heap; asked for
// some iterations early, they arrive while the loop works on the ones before.
template <class T>
inline void PrefetchObject(const T* object) {
  constexpr size_t kLine = 64;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (size_t offset = 0; offset < sizeof(T); offset += kLine) __builtin_prefetch(bytes + offset);
}

}  // namespace corvel
