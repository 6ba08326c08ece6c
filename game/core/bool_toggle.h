#pragma once

#include "engine/object/signal.h"

namespace corvel {

// A counted switch: several causes can each flip it and undo only their own flip.
class BoolToggle {
 public:
  explicit BoolToggle(bool defaultValue = false) : defaultValue_(defaultValue) {}

  bool value() const { return flips_ > 0 ? !defaultValue_ : defaultValue_; }
  bool defaultValue() const { return defaultValue_; }
  int flips() const { return flips_; }

  void Flip();
  // Undoes one flip; the count never goes below 0.
  void UnFlip();

  // Raised by every Flip and UnFlip with the resulting value, changed or not.
  engine::Signal<BoolToggle*, bool> ToggleEvent;

 private:
  bool defaultValue_;
  int flips_ = 0;
};

}  // namespace corvel
