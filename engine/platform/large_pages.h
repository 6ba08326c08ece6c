#pragma once

#include <cstddef>

namespace engine::platform {

// The size and alignment of the blocks ReserveLargePages hands out: one large page of the
// processor's memory map (2 MiB on x86-64 and arm64 alike).
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// A zero-filled block of `bytes` (a multiple of kLargePageBytes) aligned to kLargePageBytes,
// which the system is asked to back with large pages where it can: one address-translation
// entry then covers what 512 ordinary pages would need. Null when memory runs out. Blocks live
// until the program ends.
void* ReserveLargePages(std::size_t bytes);

}  // namespace engine::platform
