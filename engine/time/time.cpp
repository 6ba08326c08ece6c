/*
 * Advances the shared frame clocks: BeginFrame adds the scaled delta to game time but overwrites
 * real time with the caller's value.
 */
#include "engine/time/time.h"

namespace engine {

void Time::Reset(float fixedDeltaTime) {
  deltaTime_ = unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = fixedDeltaTime;
  timeScale_ = 1;
  time_ = realtime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::BeginFrame(float realDelta, double realNow) {
  unscaledDeltaTime_ = realDelta;
  deltaTime_ = realDelta * timeScale_;
  time_ += deltaTime_;
  realtime_ = realNow;
  ++frameCount_;
}

}  // namespace engine
