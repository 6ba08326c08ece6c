#pragma once

#include <string_view>
#include <utility>

#include "game/core/any_ref.h"
#include "game/core/event_args.h"
#include "game/core/object_pool.h"
#include "game/core/rounding.h"
#include "game/core/value_modifier.h"

namespace corvel {

// Lets observers adjust a whole number: posts the notification with a list that observers append
// ValueModifiers to, then applies them in ascending sort order.
struct IntExtensions {
  // The argument is the ValueModifierList; the result is rounded down.
  static int NotifyModifiers(int value, std::string_view notification, AnyRef notifier);

  // The argument is an Info<ValueModifierList*, T> holding the list and e; the result is rounded
  // up.
  template <class T>
  static int NotifyModifiers(int value, std::string_view notification, AnyRef notifier, T e) {
    ValueModifierList* list = Lists().Get();
    Info<ValueModifierList*, T> info(list, std::move(e));
    int result = CeilToInt(Finish(*list, value, notification, notifier, &info));
    Lists().Release(list);
    return result;
  }

 private:
  static ObjectPool<ValueModifierList>& Lists();
  // Posts, sorts and folds.
  static float Finish(ValueModifierList& list, int value, std::string_view notification,
                      AnyRef notifier, AnyRef argument);
};

}  // namespace corvel
