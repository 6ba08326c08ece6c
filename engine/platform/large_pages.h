#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::platform {

// The size and alignment of one large page of the processor's memory map (2 MiB on x86-64 and
// arm64 alike).
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// How much to reserve at once. Where the system maps memory only as it is first touched (Linux
// and Android, 64-bit) a large range costs nothing until used, and one range keeps everything
// carved from it contiguous; elsewhere the block is memory at once, so it stays small.
#if defined(__linux__) && UINTPTR_MAX > 0xFFFFFFFFu
inline constexpr std::size_t kLargePageReservation = std::size_t{1} << 30;
#else
inline constexpr std::size_t kLargePageReservation = 2 * kLargePageBytes;
#endif

// A block of `bytes` (a multiple of kLargePageBytes) aligned to kLargePageBytes, which the
// system is asked to back with large pages where it can: one address-translation entry then
// covers what 512 ordinary pages would need. Null when memory runs out. Blocks live until the
// program ends.
void* ReserveLargePages(std::size_t bytes);

}  // namespace engine::platform
