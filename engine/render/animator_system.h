#pragma once

#include <limits>
#include <vector>

#include "engine/object/world.h"

namespace engine {

class Animator;

// Plays every enabled Animator. Each one's clock runs in a dense entry here, and the component
// itself is visited only on a frame where what it shows or decides can change: its clip reaches
// another frame, a transition's exit time comes, a trigger was set, its clip moves the object,
// or it has a renderer to find. A horde of animated objects then costs a few bytes a frame each
// instead of a call into every component (most clips change frame a few times a second).
class AnimatorSystem : public EngineSystem {
 public:
  AnimatorSystem() { entries_.reserve(1024); }
  void Update() override;

 private:
  friend class Animator;
  struct Entry {
    Animator* animator = nullptr;
    float time = 0;        // seconds in the current state, counted as the animator counts them
    float speed = 1;       // the animator's
    float stateSpeed = 0;  // the current state's (0 without a state)
    float frameFps = 0;    // the rate of the frame index watched; 0 when the frame cannot change
    int frameIndex = 0;    // floor(time * frameFps) at the last visit
    float clipFps = 0;     // of the current clip, for its normalised time
    float clipFrames = 1;
    // The normalised time at which a transition becomes ready without a new trigger.
    float exitAt = std::numeric_limits<float>::infinity();
    bool unscaled = false;
    bool everyFrame = false;  // visited on every frame
    bool visitNext = false;   // visited on the next frame
  };
  int Add(Animator* animator);
  void Remove(int slot);
  Entry& At(int slot) { return entries_[slot]; }
  const Entry& At(int slot) const { return entries_[slot]; }

  std::vector<Entry> entries_;
};

}  // namespace engine
