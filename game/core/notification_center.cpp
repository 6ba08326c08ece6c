/*
 * Delivers named notifications to handlers kept in a two-level table: the name leads to a map of
 * senders, and each sender to its own handler list. Subscribing builds the levels on demand, while
 * unsubscribing and posting only look them up, so emptied levels stay in the table until Clean
 * sweeps them. Adding, removing or posting without a name is logged and ignored.
 */
#include "game/core/notification_center.h"

#include "engine/log/log.h"

namespace corvel {

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::AddObserver(Handler handler, std::string_view notificationName,
                                     AnyRef sender) {
  if (!handler) {
    engine::Log::Errorf("Can't add a null event handler for notification, {}", notificationName);
    return;
  }
  if (notificationName.empty()) {
    engine::Log::Error("Can't observe an unnamed notification");
    return;
  }
  auto entry = _table.find(notificationName);
  if (entry == _table.end()) entry = _table.try_emplace(std::string(notificationName)).first;
  HandlerList& handlers = entry->second[KeyOf(sender)];
  // Added twice, a handler is still stored once, so a single RemoveObserver undoes both.
  if (handlers.Contains(handler)) return;
  handlers.Add(handler);
}

void NotificationCenter::RemoveObserver(Handler handler, std::string_view notificationName,
                                        AnyRef sender) {
  if (!handler) {
    engine::Log::Errorf("Can't remove a null event handler for notification, {}", notificationName);
    return;
  }
  if (notificationName.empty()) {
    engine::Log::Error("A notification name is required to stop observation");
    return;
  }
  auto entry = _table.find(notificationName);
  if (entry == _table.end()) return;
  auto list = entry->second.find(KeyOf(sender));
  if (list == entry->second.end()) return;
  // An emptied list is left in place, since the removal may come from a handler that a post is
  // calling from this very list.
  list->second.RemoveFirst(handler);
}

void NotificationCenter::Invoke(HandlerList& handlers, const AnyRef& sender, const AnyRef& e) {
  for (const Handler& handler : HandlerList::Walk(handlers)) handler(sender, e);
}

void NotificationCenter::PostNotification(std::string_view notificationName, AnyRef sender,
                                          AnyRef e) {
  if (notificationName.empty()) {
    engine::Log::Error("A notification name is required");
    return;
  }
  auto entry = _table.find(notificationName);
  if (entry == _table.end()) return;
  // The sender map stays put while a post runs: Clean never drops a map whose list is walked, and
  // new entries do not move existing ones.
  SenderMap& senders = entry->second;
  // A null sender must skip this step: KeyOf would turn it into the any-sender key, and those
  // observers would run twice.
  if (sender) {
    auto own = senders.find(sender.identity());
    if (own != senders.end()) Invoke(own->second, sender, e);
  }
  // Looked up after the first loop, so an any-sender observer added by it joins this post.
  auto any = senders.find(this);
  // A handler stored under both the sender and any sender is called twice, once from each list.
  if (any != senders.end()) Invoke(any->second, sender, e);
}

void NotificationCenter::Clean() {
  for (auto entry = _table.begin(); entry != _table.end();) {
    SenderMap& senders = entry->second;
    for (auto list = senders.begin(); list != senders.end();) {
      if (list->second.empty() && !list->second.walking()) {
        list = senders.erase(list);
      } else {
        ++list;
      }
    }
    // A list kept because it is being walked leaves its map non-empty, so the name survives too.
    if (senders.empty()) {
      entry = _table.erase(entry);
    } else {
      ++entry;
    }
  }
}

size_t NotificationCenter::ObserverCount(std::string_view notificationName, AnyRef sender) const {
  auto entry = _table.find(notificationName);
  if (entry == _table.end()) return 0;
  auto list = entry->second.find(KeyOf(sender));
  return list == entry->second.end() ? 0 : list->second.size();
}

// Stays true after the last observer leaves, until Clean drops the name.
bool NotificationCenter::HasEntry(std::string_view notificationName) const {
  return _table.find(notificationName) != _table.end();
}

}  // namespace corvel
