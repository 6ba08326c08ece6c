/*
 * Passes a whole number through a modifier list borrowed from one shared pool: observers fill the
 * list, the fold applies it, and the list is released once the result is computed.
 */
#include "game/core/int_extensions.h"

#include "game/core/notification_center.h"

namespace corvel {

ObjectPool<ValueModifierList>& IntExtensions::Lists() {
  static ObjectPool<ValueModifierList> lists(nullptr, [](ValueModifierList& l) { l.Clear(); });
  return lists;
}

float IntExtensions::Finish(ValueModifierList& list, int value, std::string_view notification,
                            AnyRef notifier, AnyRef argument) {
  // Posting comes first because observers append during this synchronous call; sorting earlier
  // would leave their modifiers unordered.
  NotificationCenter::instance().PostNotification(notification, notifier, argument);
  list.SortBySortOrder();
  return list.Fold(static_cast<float>(value));
}

int IntExtensions::NotifyModifiers(int value, std::string_view notification, AnyRef notifier) {
  ValueModifierList* list = Lists().Get();
  int result = FloorToInt(Finish(*list, value, notification, notifier, list));
  Lists().Release(list);
  return result;
}

}  // namespace corvel
