#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Calls scheduled by name on a component, in scaled time. Scheduling a name that is pending
// replaces the pending call.
class DelayedCalls {
 public:
  void Schedule(Component* owner, std::string_view name, double dueTime, std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, std::string_view name) const;
  // Runs the calls that fell due, in the order they are due.
  void RunDue(double now);

 private:
  struct Call {
    Component* owner;
    std::string name;
    double dueTime;
    std::function<void()> fn;
    bool cancelled;
  };
  // Marks the entry cancelled, tells its owner, and keeps the entry for reuse.
  void Retire(size_t index);

  std::vector<Call> calls_;
  std::vector<uint32_t> free_;  // indexes of retired entries
  std::vector<Call> due_;
};

}  // namespace engine
