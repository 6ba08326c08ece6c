/*
 * Keeps each named call in a reusable slot, linked into its owner's list, and orders the calls
 * through a separate heap of small entries. Cancelling retires only the slot; its heap entry stays
 * behind and is recognised as stale by its ticket. RunDue first gathers the functions that are
 * due, then runs them.
 */
#include "engine/time/delayed_calls.h"

#include <algorithm>

#include "engine/object/component.h"

namespace engine {

uint32_t& DelayedCalls::FirstOf(const Component* owner) const {
  return owner ? owner->firstCall_ : firstOwnerless_;
}

uint32_t DelayedCalls::Find(const Component* owner, std::string_view name) const {
  for (uint32_t i = FirstOf(owner); i != kNone; i = calls_[i].next) {
    if (calls_[i].name == name) return i;
  }
  return kNone;
}

void DelayedCalls::Schedule(Component* owner, std::string_view name, double dueTime,
                            std::function<void()> fn) {
  Cancel(owner, name);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(calls_.size());
    calls_.emplace_back();
    // Keeps room for every slot in the free list, so the push_back in Retire never has to
    // allocate.
    if (free_.capacity() < calls_.size()) free_.reserve(2 * calls_.size());
  }
  Call& c = calls_[index];
  c.owner = owner;
  c.name.assign(name);
  c.dueTime = dueTime;
  c.ticket = nextTicket_++;
  c.fn = std::move(fn);
  c.pending = true;
  uint32_t& first = FirstOf(owner);
  c.previous = kNone;
  c.next = first;
  if (first != kNone) calls_[first].previous = index;
  first = index;
  // The new slot already counts as pending here: with 40 pending calls, a sweep happens once 80
  // entries are queued. Below 64 entries stale ones are left alone.
  if (queue_.size() >= 64 && queue_.size() >= 2 * (calls_.size() - free_.size())) SweepQueue();
  queue_.push_back({dueTime, c.ticket, index});
  std::push_heap(queue_.begin(), queue_.end(), Later);
}

void DelayedCalls::Retire(uint32_t index) {
  Call& c = calls_[index];
  c.pending = false;
  c.fn = nullptr;
  if (c.previous != kNone) {
    calls_[c.previous].next = c.next;
  } else {
    // The entry was the head of its owner's list, so the head moves on.
    FirstOf(c.owner) = c.next;
  }
  if (c.next != kNone) calls_[c.next].previous = c.previous;
  c.previous = c.next = kNone;
  free_.push_back(index);
}

void DelayedCalls::SweepQueue() {
  std::erase_if(queue_, [this](const Due& d) { return !Live(d); });
  std::make_heap(queue_.begin(), queue_.end(), Later);
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
  if (uint32_t i = Find(owner, name); i != kNone) Retire(i);
}

void DelayedCalls::CancelAll(const Component* owner) {
  while (FirstOf(owner) != kNone) Retire(FirstOf(owner));
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const {
  return Find(owner, name) != kNone;
}

void DelayedCalls::RunDue(double now) {
  running_.clear();
  while (!queue_.empty() && queue_.front().time <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), Later);
    Due d = queue_.back();
    queue_.pop_back();
    if (!Live(d)) continue;
    // The function leaves its slot before Retire clears it, so a callback may schedule the same
    // name again without touching this pass.
    running_.push_back(std::move(calls_[d.index].fn));
    Retire(d.index);
  }
  for (std::function<void()>& fn : running_) fn();
  running_.clear();
}

}  // namespace engine
