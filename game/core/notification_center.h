#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/any_ref.h"
#include "game/core/copy_on_write_list.h"
#include "game/core/delegate.h"
#include "game/core/string_hash.h"

namespace corvel {

// An observer of notifications: Handler::Of<&Foo::OnDeath>(this). The member function takes
// (sender, argument), (sender) or nothing.
using Handler = Delegate<void(const AnyRef& sender, const AnyRef& e)>;

// The process-wide publish/subscribe bus. Handlers are kept per notification name and per sender;
// observers of any sender are kept under the centre itself. A post calls the sender's own
// observers first, then the any-sender observers. Observers may subscribe and unsubscribe during a
// post: the running post keeps walking the lists it started with.
class NotificationCenter {
 public:
  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Created on first use and never replaced; it outlives scene loads.
  static NotificationCenter& instance();

  // Without a sender: observe the name from any sender. A handler is stored once per list.
  void AddObserver(Handler handler, std::string_view notificationName, AnyRef sender = {});
  void RemoveObserver(Handler handler, std::string_view notificationName, AnyRef sender = {});
  void PostNotification(std::string_view notificationName, AnyRef sender = {}, AnyRef e = {});
  // Drops the names and senders whose handler lists are empty. A list that a running post is
  // walking stays until the next Clean.
  void Clean();

  // Number of handlers stored for the name and sender (none: the any-sender observers).
  size_t ObserverCount(std::string_view notificationName, AnyRef sender = {}) const;
  bool HasEntry(std::string_view notificationName) const;

 private:
  using HandlerList = CopyOnWriteList<Handler>;
  using SenderMap = std::unordered_map<const void*, HandlerList>;

  const void* KeyOf(const AnyRef& sender) const {
    return sender ? sender.identity() : static_cast<const void*>(this);
  }
  static void Invoke(HandlerList& handlers, const AnyRef& sender, const AnyRef& e);

  std::unordered_map<std::string, SenderMap, StringHash, std::equal_to<>> _table;
};

// Conveniences that forward to NotificationCenter::instance(). Posting names the posting object
// as the sender; observing without a sender means any sender.
inline void PostNotification(AnyRef sender, std::string_view notificationName, AnyRef e = {}) {
  NotificationCenter::instance().PostNotification(notificationName, sender, e);
}
inline void AddObserver(Handler handler, std::string_view notificationName, AnyRef sender = {}) {
  NotificationCenter::instance().AddObserver(handler, notificationName, sender);
}
inline void RemoveObserver(Handler handler, std::string_view notificationName, AnyRef sender = {}) {
  NotificationCenter::instance().RemoveObserver(handler, notificationName, sender);
}

}  // namespace corvel
