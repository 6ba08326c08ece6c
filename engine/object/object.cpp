#include "engine/object/object.h"

namespace engine {

Object::Object() {
  if (handles_.empty()) handles_.emplace_back();  // slot 0 is never used
  if (!freeHandles_.empty()) {
    slot_ = freeHandles_.back();
    freeHandles_.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(handles_.size());
    handles_.emplace_back();
  }
  Handle& h = handles_[slot_];
  // Generations start at 1 so that a zeroed Ref never matches.
  h.generation = h.generation + 1 == 0 ? 1 : h.generation + 1;
  h.object = this;
  generation_ = h.generation;
}

Object::~Object() {
  handles_[slot_].object = nullptr;
  freeHandles_.push_back(slot_);
}

}  // namespace engine
