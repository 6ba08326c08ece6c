#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

Sprite* Strip() {
  // Four one-pixel frames of different colours.
  return test::RenderHarness::SpriteFromText("AnimStrip",
                                             "palette\na #FF0000\nb #00FF00\nc #0000FF\nd #FFFFFF\n"
                                             "frame\na\nframe\nb\nframe\nc\nframe\nd\n");
}

std::unique_ptr<AnimatorController> Controller(const char* text,
                                               std::vector<std::string>* errorsOut = nullptr) {
  Strip();
  std::vector<std::string> errors;
  auto c = ReadAnimatorController(nlohmann::json::parse(text), "Test.json", "Test", errors);
  if (errorsOut)
    *errorsOut = errors;
  else
    EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

const char* kHero = R"({
  "defaultState": "Idle",
  "clips": [
    {"name": "Idle", "sprite": "AnimStrip", "frames": [0, 1], "fps": 10},
    {"name": "Run", "sprite": "AnimStrip", "frames": [2, 3], "fps": 10},
    {"name": "Hit", "sprite": "AnimStrip", "frames": [3], "fps": 10, "loop": false}
  ],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
             {"name": "Hurt", "clip": "Hit"}],
  "transitions": [
    {"from": "Idle", "to": "Run", "trigger": "Run"},
    {"from": "Run", "to": "Idle", "trigger": "Idle"},
    {"from": "*", "to": "Hurt", "trigger": "Hit"},
    {"from": "Hurt", "to": "Idle", "exitTime": 2}
  ]})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : h(64, 64, /*headless=*/true), controller(Controller(kHero)) {
    GameObject* go = h.world.CreateObject("Hero");
    renderer = go->AddComponent<SpriteRenderer>();
    animator = go->AddComponent<Animator>();
    animator->SetController(controller.get());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) h.Frame(0.05f);
  }
  test::RenderHarness h;
  std::unique_ptr<AnimatorController> controller;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysTheClipFramesAtItsRateOnTheSpriteRenderer) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(renderer->sprite.Get(), Strip());
  EXPECT_EQ(renderer->frame, 0);
  Frames(2);  // 0.1 s at 10 fps
  EXPECT_EQ(renderer->frame, 1);
  Frames(2);
  EXPECT_EQ(renderer->frame, 0);  // looped
}

TEST_F(AnimatorTest, TriggersStayUntilATransitionUsesThemAndResetClearsThem) {
  animator->SetTrigger("Idle");  // no transition from Idle uses it: it waits
  Frames(1);
  EXPECT_TRUE(animator->IsTriggerSet("Idle"));
  animator->SetTrigger("Run");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_FALSE(animator->IsTriggerSet("Run"));
  // The stale Idle trigger fires the moment Run can use it...
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // ...unless it was reset first.
  animator->SetTrigger("Run");
  animator->SetTrigger("Idle");
  animator->ResetTrigger("Idle");
  Frames(3);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(renderer->frame, 3);
}

TEST_F(AnimatorTest, AnyStateTransitionAndExitTimeReturn) {
  animator->SetTrigger("Run");
  Frames(1);
  animator->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Hurt");
  Frames(1);  // 0.05 s: half way through its 0.2 s exit time
  EXPECT_EQ(animator->currentStateName(), "Hurt");
  Frames(3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayRestartsAStateAndSpeedZeroFreezes) {
  Frames(1);
  animator->Play("Run");
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(animator->normalizedTime(), 0);
  EXPECT_EQ(renderer->frame, 2);
  animator->SetSpeed(0);
  Frames(10);
  EXPECT_EQ(renderer->frame, 2);
  animator->SetSpeed(1);
  Frames(2);
  EXPECT_EQ(renderer->frame, 3);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(renderer->frame, 0);  // scaled: frozen by the pause
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Frames(2);
  EXPECT_EQ(renderer->frame, 1);
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaultStateAndReenablingStartsOver) {
  auto other = Controller(R"({"clips": [{"name": "Spin", "sprite": "AnimStrip"}],
                               "states": [{"name": "Spin", "clip": "Spin"}]})");
  animator->SetTrigger("Run");
  animator->SetController(other.get());
  EXPECT_EQ(animator->currentStateName(), "Spin");
  EXPECT_FALSE(animator->IsTriggerSet("Run"));
  Frames(3);  // empty frame list: every frame of the sprite in order
  EXPECT_EQ(renderer->frame, 1);
  animator->SetController(controller.get());
  animator->SetTrigger("Run");
  Frames(1);
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ARendererDestroyedUnderTheAnimatorIsReplacedByTheNextOne) {
  Frames(2);
  renderer->Destroy();
  Frames(1);  // the animator plays on with no renderer to drive
  SpriteRenderer* next = animator->gameObject()->AddComponent<SpriteRenderer>();
  Frames(2);
  EXPECT_EQ(next->sprite.Get(), Strip());
  EXPECT_EQ(next->frame, animator->currentFrame());
  // The animator can go first too (at the end of the frame): the renderer outlives it and
  // keeps its last frame.
  animator->Destroy();
  Frames(1);
  int shown = next->frame;
  Frames(3);
  EXPECT_EQ(next->frame, shown);
}

TEST_F(AnimatorTest, ASpriteSetOnTheRendererFromElsewhereGivesWayOnTheNextStep) {
  // The animator writes its renderer only when the frame changes; a sprite set by someone else
  // in between must not stay up until then.
  Sprite* other =
      test::RenderHarness::SpriteFromText("AnimOther", "palette\na #123456\nframe\na\n");
  renderer->SetSprite(other, 0);
  Frames(1);  // 0.05 s: still frame 0 of Idle
  EXPECT_EQ(renderer->sprite.Get(), Strip());
  EXPECT_EQ(renderer->frame, 0);
  Frames(1);                        // 0.1 s: frame 1
  renderer->SetSprite(Strip(), 3);  // the same sprite at another frame
  Frames(1);                        // 0.15 s: still frame 1
  EXPECT_EQ(renderer->frame, 1);
}

TEST_F(AnimatorTest, EveryFrameShowsWhatItsClockSaysThroughLoopsAndAnExitTime) {
  // The animator is looked at only when its clock brings a change; on no frame may that lag.
  // Steps of 1/64 s add up exactly, so the expected frames follow from the clip alone.
  auto walk = Controller(R"({
      "clips": [{"name": "Walk", "sprite": "AnimStrip", "frames": [0, 1, 2, 3], "fps": 10},
                {"name": "Stop", "sprite": "AnimStrip", "frames": [3, 2, 1], "fps": 10,
                 "loop": false}],
      "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Stop", "clip": "Stop"}],
      "transitions": [{"from": "Walk", "to": "Stop", "exitTime": 1.9}]})");
  animator->SetController(walk.get());
  constexpr int kStop = 49;  // 1.9 loops of 0.4 s end within step 49, between two frames
  for (int n = 1; n <= 100; ++n) {
    h.Frame(1.0f / 64);
    const int expected = n < kStop    ? n * 10 / 64 % 4
                         : n == kStop ? 3
                                      : std::array{3, 2, 1}[std::min((n - kStop) * 10 / 64, 2)];
    ASSERT_EQ(renderer->frame, expected) << "step " << n;
  }
  EXPECT_EQ(animator->currentStateName(), "Stop");
}

TEST_F(AnimatorTest, AnimatorsSwitchedOffAndOnLeaveTheOthersPlaying) {
  std::vector<SpriteRenderer*> renderers{renderer};
  for (int i = 0; i < 2; ++i) {
    GameObject* go = h.world.CreateObject("Extra");
    renderers.push_back(go->AddComponent<SpriteRenderer>());
    go->AddComponent<Animator>()->SetController(controller.get());
  }
  Frames(1);
  animator->gameObject()->SetActive(false);
  Frames(1);  // 0.1 s
  EXPECT_EQ(renderers[1]->frame, 1);
  EXPECT_EQ(renderers[2]->frame, 1);
  animator->gameObject()->SetActive(true);  // starts over
  Frames(2);
  EXPECT_EQ(renderers[0]->frame, 1);  // 0.1 s
  EXPECT_EQ(renderers[1]->frame, 0);  // 0.2 s: looped
  EXPECT_EQ(renderers[2]->frame, 0);
  renderers[2]->gameObject()->GetComponent<Animator>()->SetTrigger("Run");
  Frames(1);
  EXPECT_EQ(renderers[0]->frame, 1);
  EXPECT_EQ(renderers[1]->frame, 0);
  EXPECT_EQ(renderers[2]->frame, 2);  // Run's first frame
}

TEST_F(AnimatorTest, UnknownTriggerAndStateNamesAreWarnedAboutAndIgnored) {
  LogCapture capture;
  animator->SetTrigger("Jump");
  animator->Play("Fly");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has no trigger 'Jump'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has no state 'Fly'"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST(AnimatorController, BrokenReferencesAreReportedByName) {
  std::vector<std::string> errors;
  auto c = Controller(R"({"defaultState": "Nope",
      "clips": [{"name": "A", "sprite": "AnimStrip", "frames": [0, 9]}],
      "states": [{"name": "S", "clip": "B"}],
      "transitions": [{"from": "S", "to": "T"}]})",
                      &errors);
  EXPECT_EQ(c, nullptr);
  auto has = [&](const char* text) {
    for (auto& e : errors) {
      if (e.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Test.json: clip 'A': sprite 'AnimStrip' has no frame 9 (it has 4)"));
  EXPECT_TRUE(has("state 'S' plays unknown clip 'B'"));
  EXPECT_TRUE(has("defaultState 'Nope' is not a state"));
  EXPECT_TRUE(has("transition to unknown state 'T'"));
  EXPECT_TRUE(has("transition from 'S' to 'T' needs a trigger or an exitTime"));
  errors.clear();
  Controller(R"({"clips": [], "states": [], "colour": 1})", &errors);
  EXPECT_TRUE(has("colour: unknown field"));
}

}  // namespace
}  // namespace engine
