#pragma once

#include "game/core/copy_on_write_list.h"
#include "game/core/delegate.h"

namespace corvel {

// A synchronous multicast callback. Listeners are (object, member function) pairs, called in the
// order they were added; they may add and remove listeners while the event runs (the running call
// still reaches the listeners it started with). Invoking allocates nothing.
template <class... A>
class Event {
 public:
  using Listener = Delegate<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adding the same listener twice calls it twice; an empty listener is ignored.
  void AddListener(Listener listener) {
    if (listener) listeners_.Add(listener);
  }
  // Removes the most recently added equal listener.
  void RemoveListener(Listener listener) { listeners_.RemoveLast(listener); }
  void RemoveAllListeners() { listeners_.Clear(); }
  void Invoke(A... args) {
    if (listeners_.empty()) return;
    for (const Listener& listener : typename CopyOnWriteList<Listener>::Walk(listeners_)) {
      listener(args...);
    }
  }
  bool empty() const { return listeners_.empty(); }

 private:
  CopyOnWriteList<Listener> listeners_;
};

}  // namespace corvel
