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
  // Runs the calls that fell due: earliest first, equal times in the order they were asked for.
  // Calls scheduled while they run wait for the next time.
  void RunDue(double now);

  static constexpr uint32_t kNone = UINT32_MAX;

 private:
  // Entries are reused (keeping their name storage), so steady play allocates nothing. Each
  // owner links its pending calls, so a cancel looks only at that owner's few.
  struct Call {
    Component* owner = nullptr;
    std::string name;
    double dueTime = 0;
    uint64_t ticket = 0;  // asking order; tells a queue entry that its call was replaced
    std::function<void()> fn;
    bool pending = false;
    uint32_t previous = kNone;  // the owner's list
    uint32_t next = kNone;
  };
  // The due order is a binary heap of these. Cancelling leaves its entry behind; an entry whose
  // call is no longer pending under its ticket is skipped, and such entries are swept out when
  // they come to outnumber the pending calls.
  struct Due {
    double time;
    uint64_t ticket;
    uint32_t index;
  };
  static bool Later(const Due& a, const Due& b) {
    return a.time != b.time ? a.time > b.time : a.ticket > b.ticket;
  }
  bool Live(const Due& d) const {
    const Call& c = calls_[d.index];
    return c.pending && c.ticket == d.ticket;
  }
  uint32_t& FirstOf(const Component* owner) const;
  uint32_t Find(const Component* owner, std::string_view name) const;
  // Unlinks the entry, drops its function and keeps the entry for reuse.
  void Retire(uint32_t index);
  void SweepQueue();

  std::vector<Call> calls_;
  std::vector<uint32_t> free_;  // indexes of retired entries
  std::vector<Due> queue_;
  std::vector<std::function<void()>> running_;
  mutable uint32_t firstOwnerless_ = kNone;
  uint64_t nextTicket_ = 0;
};

}  // namespace engine
