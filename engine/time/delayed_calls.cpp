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
  std::stable_sort(due_.begin(), due_.end(),
                   [](const Call& a, const Call& b) { return a.dueTime < b.dueTime; });
  for (Call& c : due_) c.fn();
  due_.clear();
}

}  // namespace engine
