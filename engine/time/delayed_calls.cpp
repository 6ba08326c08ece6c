#include "engine/time/delayed_calls.h"

#include <algorithm>

#include "engine/object/component.h"

namespace engine {

void DelayedCalls::Schedule(Component* owner, std::string_view name, double dueTime,
                            std::function<void()> fn) {
  Cancel(owner, name);
  if (owner) ++owner->pendingCalls_;
  // Reuse a retired entry so rescheduling in steady play keeps its string storage.
  if (!free_.empty()) {
    Call& c = calls_[free_.back()];
    free_.pop_back();
    c.owner = owner;
    c.name.assign(name);
    c.dueTime = dueTime;
    c.fn = std::move(fn);
    c.cancelled = false;
    return;
  }
  calls_.push_back({owner, std::string(name), dueTime, std::move(fn), false});
  if (free_.capacity() < calls_.size()) free_.reserve(2 * calls_.size());
}

void DelayedCalls::Retire(size_t index) {
  Call& c = calls_[index];
  c.cancelled = true;
  c.fn = nullptr;
  if (c.owner) --c.owner->pendingCalls_;
  free_.push_back(static_cast<uint32_t>(index));
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
  if (owner && owner->pendingCalls_ == 0) return;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (!c.cancelled && c.owner == owner && c.name == name) Retire(i);
  }
}

void DelayedCalls::CancelAll(const Component* owner) {
  if (owner && owner->pendingCalls_ == 0) return;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (!calls_[i].cancelled && calls_[i].owner == owner) Retire(i);
  }
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const {
  if (owner && owner->pendingCalls_ == 0) return false;
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && c.name == name;
  });
}

void DelayedCalls::RunDue(double now) {
  due_.clear();
  for (size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (!c.cancelled && c.dueTime <= now) {
      due_.push_back({c.owner, {}, c.dueTime, std::move(c.fn), false});
      Retire(i);
    }
  }
  // Earliest first, equal times in the order they were asked for. An insertion sort: few calls
  // fall due in one frame, and unlike std::stable_sort it needs no scratch memory.
  for (size_t i = 1; i < due_.size(); ++i) {
    for (size_t k = i; k > 0 && due_[k].dueTime < due_[k - 1].dueTime; --k) {
      std::swap(due_[k], due_[k - 1]);
    }
  }
  for (Call& c : due_) c.fn();
  due_.clear();
}

}  // namespace engine
