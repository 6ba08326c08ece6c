#pragma once

#include "game/core/event.h"

namespace corvel {

// A counted switch: several causes can each flip it and undo only their own flip. It reads as its
// default while no flip is pending and as the opposite while one or more are.
class BoolToggle {
 public:
  explicit BoolToggle(bool defaultValue = false) : defaultValue_(defaultValue) {}

  bool value() const { return _flip > 0 ? !defaultValue_ : defaultValue_; }
  bool defaultValue() const { return defaultValue_; }
  int flips() const { return _flip; }

  void Flip();
  // Undoes one flip; the count never goes below 0.
  void UnFlip();

  // Raised by every Flip and UnFlip with the resulting value, changed or not.
  Event<BoolToggle&, bool> ToggleEvent;

 private:
  bool defaultValue_;
  int _flip = 0;
};

}  // namespace corvel
