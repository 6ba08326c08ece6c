#include "engine/render/animator_system.h"

#include <cmath>

#include "engine/render/animator.h"
#include "engine/time/time.h"

namespace engine {

int AnimatorSystem::Add(Animator* animator) {
  Entry entry;
  entry.animator = animator;
  entries_.push_back(entry);
  return static_cast<int>(entries_.size()) - 1;
}

void AnimatorSystem::Remove(int slot) {
  if (slot != static_cast<int>(entries_.size()) - 1) {
    entries_[slot] = entries_.back();
    entries_[slot].animator->playSlot_ = slot;
  }
  entries_.pop_back();
}

void AnimatorSystem::Update() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // Visits add and remove no entries.
  for (Entry& e : entries_) {
    // The same sums as the animator's own clock and its frame and normalised time, so a visit
    // comes on exactly the frame where the component would have seen the change.
    e.time += (e.unscaled ? real : scaled) * e.speed * e.stateSpeed;
    if (e.everyFrame || e.visitNext ||
        static_cast<int>(std::floor(e.time * e.frameFps)) != e.frameIndex ||
        e.time * e.clipFps / e.clipFrames >= e.exitAt) {
      e.animator->Visit();
    }
  }
}

}  // namespace engine
