#pragma once

#include "engine/time/routine.h"

namespace corvel {

// Reusable wait objects, one per duration: co_await WaitCache::GetWait(0.5f). Entries are never
// dropped.
struct WaitCache {
  static const engine::WaitForSeconds& GetWait(float seconds);
  static const engine::WaitForSecondsRealtime& GetRealtimeWait(float seconds);
};

}  // namespace corvel
