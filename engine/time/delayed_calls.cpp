#include "engine/time/delayed_calls.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Schedule(Component* owner, std::string_view name, double dueTime,
                            std::function<void()> fn) {
  Cancel(owner, name);
  for (Call& c : calls_) {
    // Reuse a cancelled entry so rescheduling in steady play keeps its string storage.
    if (c.cancelled) {
      c.owner = owner;
      c.name.assign(name);
      c.dueTime = dueTime;
      c.fn = std::move(fn);
      c.cancelled = false;
      return;
    }
  }
  calls_.push_back({owner, std::string(name), dueTime, std::move(fn), false});
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
  for (Call& c : calls_) {
    if (!c.cancelled && c.owner == owner && c.name == name) {
      c.cancelled = true;
      c.fn = nullptr;
    }
  }
}

void DelayedCalls::CancelAll(const Component* owner) {
  for (Call& c : calls_) {
    if (c.owner == owner) {
      c.cancelled = true;
      c.fn = nullptr;
    }
  }
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && c.name == name;
  });
}

void DelayedCalls::RunDue(double now) {
  due_.clear();
  for (Call& c : calls_) {
    if (!c.cancelled && c.dueTime <= now) {
      due_.push_back({c.owner, {}, c.dueTime, std::move(c.fn), false});
      c.cancelled = true;
      c.fn = nullptr;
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
