/*
 * Tests how an int is adjusted by whoever answers a notification: observers add modifiers to a
 * list sent with it, and the list is sorted, folded over the value and rounded. Tweaker plays the
 * observer with preset answers, registered under one event name for the length of each test. The
 * call without an extra argument rounds down, the one with it rounds up.
 */
#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "game/core/int_extensions.h"
#include "game/core/notification_center.h"

namespace corvel {
namespace {

constexpr std::string_view kTweak = "Test.TweakEvent";

// Answers the notification with a fixed set of modifiers.
struct Tweaker {
  std::vector<std::variant<AddValueModifier, MultValueModifier, ClampValueModifier>> answer;
  const void* lastSender = nullptr;
  int lastExtra = 0;
  void Append(ValueModifierList& list) {
    for (const auto& m : answer) std::visit([&](const auto& v) { list.Add(v); }, m);
  }
  void OnTweak(const AnyRef& sender, const AnyRef& e) {
    lastSender = sender.identity();
    // The payload has two shapes: the list alone, or an Info that pairs a pointer to the list with
    // the extra argument. As gives null for the shape that does not match, so one branch runs per
    // call.
    if (auto* list = e.As<ValueModifierList>()) Append(*list);
    if (auto* info = e.As<Info<ValueModifierList*, int>>()) {
      lastExtra = info->arg1;
      Append(*info->arg0);
    }
  }
};

class NotifyModifiersTest : public ::testing::Test {
 protected:
  void SetUp() override { AddObserver(Handler::Of<&Tweaker::OnTweak>(&tweaker), kTweak); }
  void TearDown() override {
    // The notification centre outlives the test but the tweaker does not, so the observer must be
    // removed first.
    RemoveObserver(Handler::Of<&Tweaker::OnTweak>(&tweaker), kTweak);
    NotificationCenter::instance().Clean();
  }
  Tweaker tweaker;
  int notifier = 0;
};

TEST_F(NotifyModifiersTest, AppliesModifiersInSortOrderAndRounds) {
  struct Case {
    const char* what;
    std::vector<std::variant<AddValueModifier, MultValueModifier, ClampValueModifier>> answer;
    int value;
    int floored;
    int ceiled;
  };
  // 10 × 1.25 = 12.5 splits into 12 and 13. Sorted, (9 + 2) × 1.5 = 16.5 is clamped to 16; in the
  // order given it would be 15.5. With equal orders, (4 + 1) × 0.5 = 2.5, where a swap would give
  // 3. For -1.5, rounding down gives -2, not the -1 of a plain cast.
  const std::vector<Case> cases = {
      {"nobody answers", {}, 7, 7, 7},
      {"one boost", {MultValueModifier(0, 1.25f)}, 10, 12, 13},
      // Sorted by order: +2 first, then x1.5, then the clamp.
      {"sorted",
       {ClampValueModifier(9, 0, 16), MultValueModifier(5, 1.5f), AddValueModifier(1, 2)},
       9,
       16,
       16},
      {"equal orders keep their order",
       {AddValueModifier(0, 1), MultValueModifier(0, 0.5f)},
       4,
       2,
       3},
      {"negative results round down", {AddValueModifier(0, -0.5f)}, -1, -2, -1},
  };
  for (const Case& c : cases) {
    tweaker.answer = c.answer;
    EXPECT_EQ(IntExtensions::NotifyModifiers(c.value, kTweak, &notifier), c.floored) << c.what;
    EXPECT_EQ(IntExtensions::NotifyModifiers(c.value, kTweak, &notifier, 42), c.ceiled) << c.what;
  }
  EXPECT_EQ(tweaker.lastSender, &notifier);
  EXPECT_EQ(tweaker.lastExtra, 42);
}

TEST(ValueModifier, EachKindFoldsFromTheValueSoFar) {
  // The first argument is the starting value and the second the value so far. Only the second
  // counts: 5 + 3 = 8, not 1 + 3.
  EXPECT_FLOAT_EQ(AddValueModifier(0, 3).Modify(1, 5), 8);
  EXPECT_FLOAT_EQ(MultValueModifier(0, 3).Modify(1, 5), 15);
  EXPECT_FLOAT_EQ(ClampValueModifier(0, 0, 4).Modify(1, 5), 4);
  EXPECT_FLOAT_EQ(ClampValueModifier(0, 6, 9).Modify(1, 5), 6);
}

}  // namespace
}  // namespace corvel
