#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A list of callbacks keyed by their owner, raised in the order they were connected. Raising works
// over a snapshot, so listeners may connect and disconnect while it runs.
template <class... Args>
class Signal {
 public:
  void Connect(const void* owner, std::function<void(Args...)> fn) {
    listeners_.push_back({owner, std::move(fn)});
  }
  void Disconnect(const void* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
  }
  void Raise(Args... args) {
    if (listeners_.empty()) return;
    snapshot_ = listeners_;
    for (auto& l : snapshot_) l.fn(args...);
    snapshot_.clear();
  }
  bool empty() const { return listeners_.empty(); }

 private:
  struct Listener {
    const void* owner;
    std::function<void(Args...)> fn;
  };
  std::vector<Listener> listeners_;
  std::vector<Listener> snapshot_;
};

}  // namespace engine
