/*
 * Drives one toggle through a table of member function pointers and checks its value and its flip
 * count after each call. A watcher collects what the event reports, and the whole sequence is
 * compared at the end.
 */
#include "game/core/bool_toggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvel {
namespace {

struct ToggleWatcher {
  std::vector<bool> seen;
  void OnToggle(BoolToggle&, bool value) { seen.push_back(value); }
};

TEST(BoolToggle, EachCauseUndoesOnlyItsOwnFlipAndEveryCallIsReported) {
  struct Step {
    void (BoolToggle::*call)();
    bool value;
    int flips;
  };
  // The rows share one toggle, so each builds on those before it: after two flips the first undo
  // leaves a count of 1, which still gives true.
  const std::vector<Step> steps = {
      {&BoolToggle::Flip, true, 1},    {&BoolToggle::Flip, true, 2},
      {&BoolToggle::UnFlip, true, 1},  {&BoolToggle::UnFlip, false, 0},
      {&BoolToggle::UnFlip, false, 0},  // never below 0, still reported
  };
  BoolToggle toggle(false);
  ToggleWatcher watcher;
  toggle.ToggleEvent.AddListener(
      Delegate<void(BoolToggle&, bool)>::Of<&ToggleWatcher::OnToggle>(&watcher));
  std::vector<bool> expected;
  for (const Step& step : steps) {
    (toggle.*step.call)();
    EXPECT_EQ(toggle.value(), step.value);
    EXPECT_EQ(toggle.flips(), step.flips);
    expected.push_back(step.value);
  }
  EXPECT_EQ(watcher.seen, expected);
}

TEST(BoolToggle, AFlipInvertsADefaultOfTrue) {
  BoolToggle toggle(true);
  EXPECT_TRUE(toggle.value());
  toggle.Flip();
  EXPECT_FALSE(toggle.value());
}

}  // namespace
}  // namespace corvel
