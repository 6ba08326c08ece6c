#pragma once

#include <cstdint>

namespace engine {

// Frame clocks of the running world. Scaled values stop while the time scale is 0; real values
// keep running. Inside a physics step deltaTime() is the step length.
class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Scaled seconds since start-up.
  static double time() { return time_; }
  // Real seconds since start-up (in headless runs: frames × step, so replays match).
  static double realtimeSinceStartup() { return realtime_; }
  static double unscaledTime() { return realtime_; }
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Driven by the world.
  static void Reset(float fixedDeltaTime);
  static void BeginFrame(float realDelta, double realNow);
  static void SetInFixedStep(bool value) { inFixedStep_ = value; }

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double realtime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
