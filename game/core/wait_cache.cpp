/*
 * Hands out shared wait objects from two maps, one per wait type, creating each on the first
 * request for its duration.
 */
#include "game/core/wait_cache.h"

#include <cmath>
#include <unordered_map>

#include "engine/log/log.h"

namespace corvel {

namespace {
// NaN never equals itself and would add an entry on every call.
float CheckedSeconds(float seconds) {
  if (!std::isnan(seconds)) return seconds;
  engine::Log::Error("WaitCache: a wait of NaN seconds was asked for; waiting 0 s instead");
  return 0;
}

template <class Wait>
const Wait& Cached(std::unordered_map<float, Wait>& cache, float seconds) {
  seconds = CheckedSeconds(seconds);
  // Builds a wait only for a new key. The reference survives later insertions, since unordered_map
  // does not move its elements when it rehashes.
  return cache.try_emplace(seconds, seconds).first->second;
}
}  // namespace

const engine::WaitForSeconds& WaitCache::GetWait(float seconds) {
  static std::unordered_map<float, engine::WaitForSeconds> cache;
  return Cached(cache, seconds);
}

const engine::WaitForSecondsRealtime& WaitCache::GetRealtimeWait(float seconds) {
  static std::unordered_map<float, engine::WaitForSecondsRealtime> cache;
  return Cached(cache, seconds);
}

}  // namespace corvel
