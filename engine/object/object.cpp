#include "engine/object/object.h"

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& s = slots[slot_];
  // Generations start at 1 so that a zeroed Ref never matches.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  Slots()[slot_].object = nullptr;
  FreeSlots().push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
