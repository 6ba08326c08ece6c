/*
 * Checks the easing curves on their own, then the tween system by running a headless world in
 * steps of 0.1 s and reading the properties the tweens drive. Tests start tweens through the
 * static calls or the world's system, chain options onto the returned builder and keep the id to
 * query or cancel later. Expected values follow from elapsed time over duration, so each wait is
 * chosen to land at a known fraction of the tween.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// The world owns the tween system; the raw pointer is only for the tests' use and is valid as long
// as the world is. The time scale is static, so the destructor puts it back to 1 for the next
// test.
struct TweenWorld {
  TweenWorld() : world(WorldConfig{.headless = true}) {
    tweens = world.AddSystem(std::make_unique<TweenSystem>());
  }
  ~TweenWorld() { Time::SetTimeScale(1); }
  // Frames of 0.1 s real time.
  void Seconds(float seconds) {
    // Adding a half rounds to the nearest whole frame. Plain truncation could lose a frame when
    // the float division comes out just under a whole number; 10.2 s must give 102 frames.
    int frames = static_cast<int>(seconds / 0.1f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      now += 0.1;
      world.RunFrame(0.1f, now);
    }
  }
  World world;
  TweenSystem* tweens;
  double now = 0;
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Ease::Count serves as the end of the enum, so a curve added before it is covered here without
  // further work. Progress outside 0 to 1 must clamp to the end values.
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    auto ease = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << i;
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1) << i;
    EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), 0) << i;
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), 1) << i;
  }
}

TEST(Easing, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The out curves mirror the in curves: EaseOutBack at 0.5 is 1 - (-0.0876975) = 1.0876975. The
  // in-out cubic at 0.25 is 4 * 0.25^3 = 0.0625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},          {Ease::EaseInQuad, 0.5f, 0.25f},
      {Ease::EaseOutQuad, 0.5f, 0.75f},      {Ease::EaseInOutQuad, 0.25f, 0.125f},
      {Ease::EaseInCubic, 0.5f, 0.125f},     {Ease::EaseOutCubic, 0.5f, 0.875f},
      {Ease::EaseInOutCubic, 0.5f, 0.5f},    {Ease::EaseInOutCubic, 0.25f, 0.0625f},
      {Ease::EaseInBack, 0.5f, -0.0876975f}, {Ease::EaseOutBack, 0.5f, 1.0876975f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  }
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::EaseOutBack, i / 100.0f));
  EXPECT_GT(peak, 1.09f);  // the back curves overshoot by about a tenth
}

TEST(Tweens, ScaleReachesItsEndValueThroughTheCurve) {
  TweenWorld w;
  GameObject* fog = w.world.CreateObject("Fog");
  TweenId id = w.tweens->Scale(fog, {0.5f, 0.5f, 1}, 1.0f).SetEase(Ease::EaseOutCubic).id();
  EXPECT_TRUE(w.tweens->IsTweening(id));
  w.Seconds(0.5f);
  // EaseOutCubic at half time is 0.875, so the scale goes from 1 to 1 - 0.5 * 0.875 = 0.5625.
  float expected = 1 + (0.5f - 1) * Evaluate(Ease::EaseOutCubic, 0.5f);
  EXPECT_NEAR(fog->transform().localScale().x, expected, 1e-4f);
  // This brings the total to 1.1 s, one frame past the end, so the exact end value can be compared
  // without depending on how the frame times add up.
  w.Seconds(0.6f);
  EXPECT_EQ(fog->transform().localScale(), Vec3(0.5f, 0.5f, 1));
  EXPECT_FALSE(w.tweens->IsTweening(id));
}

TEST(Tweens, RealTimeTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
  TweenWorld w;
  GameObject* menu = w.world.CreateObject("Menu");
  GameObject* monster = w.world.CreateObject("Monster");
  Time::SetTimeScale(0);
  TweenId real = Tweens::MoveLocalY(menu, 50, 0.5f).SetIgnoreTimeScale().id();
  TweenId scaled = Tweens::MoveLocalY(monster, 50, 0.5f).id();
  // One real second is twice the duration, yet the scaled tween has not moved at all. It then
  // needs its full 0.5 s once the time scale is back to 1.
  w.Seconds(1);
  EXPECT_FALSE(Tweens::IsTweening(real));
  EXPECT_FLOAT_EQ(menu->transform().localPosition().y, 50);
  EXPECT_TRUE(Tweens::IsTweening(scaled));
  EXPECT_FLOAT_EQ(monster->transform().localPosition().y, 0);
  Time::SetTimeScale(1);
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(monster->transform().localPosition().y, 50);
}

TEST(Tweens, CancelByIdStopsWhereItIsAndSkipsTheCallbackUnlessAsked) {
  TweenWorld w;
  GameObject* a = w.world.CreateObject("A");
  int completed = 0;
  TweenId id = Tweens::Move(a, Vec3{10, 0, 0}, 1).SetOnComplete([&] { ++completed; }).id();
  w.Seconds(0.5f);
  Tweens::Cancel(id);
  EXPECT_FALSE(Tweens::IsTweening(id));
  // Had the cancelled tween gone on, this second would have carried x to 10; it stays at 5, the
  // halfway point.
  w.Seconds(1);
  EXPECT_FLOAT_EQ(a->transform().position().x, 5);
  EXPECT_EQ(completed, 0);
  Tweens::Cancel(id);  // a second cancel is harmless

  TweenId other = Tweens::Move(a, Vec3{0, 0, 0}, 1).SetOnComplete([&] { ++completed; }).id();
  EXPECT_NE(other, id);  // ids are not reused
  // Passing true runs the completion callback inside the cancel itself: the count is checked with
  // no frame in between.
  Tweens::Cancel(other, true);
  EXPECT_EQ(completed, 1);
}

TEST(Tweens, CompletionRunsOnceAfterTheTweenStopsCountingAndMayChain) {
  TweenWorld w;
  GameObject* fog = w.world.CreateObject("Fog");
  TweenId first = 0, second = 0;
  bool stillRunningInCallback = true;
  // The callback captures the ids by reference. It runs in a later frame, when the chain has
  // returned and the first id has been assigned, so it can ask about its own tween.
  first = Tweens::Scale(fog, {0.5f, 0.5f, 1}, 0.5f)
              .SetIgnoreTimeScale()
              .SetOnComplete([&] {
                stillRunningInCallback = Tweens::IsTweening(first);
                second = Tweens::Scale(fog, {1, 1, 1}, 0.5f).SetEase(Ease::EaseInOutCubic).id();
              })
              .id();
  w.Seconds(0.5f);
  // The finished tween already counts as stopped when its callback runs, and a tween started from
  // inside the callback is live afterwards.
  EXPECT_FALSE(stillRunningInCallback);
  EXPECT_TRUE(Tweens::IsTweening(second));
  w.Seconds(0.5f);
  EXPECT_EQ(fog->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_FALSE(Tweens::IsTweening(second));
}

TEST(Tweens, PingPongOnceGoesThereAndBackAndForeverUntilCancelled) {
  TweenWorld w;
  GameObject* hop = w.world.CreateObject("Hop");
  int done = 0;
  // One ping-pong is a trip out and a trip back of 0.5 s each, so the whole tween lasts 1 s and
  // its callback runs once, at the end of the return.
  TweenId id =
      Tweens::MoveLocalY(hop, 0.35f, 0.5f).SetLoopPingPong(1).SetOnComplete([&] { ++done; }).id();
  w.Seconds(0.5f);
  EXPECT_NEAR(hop->transform().localPosition().y, 0.35f, 1e-5f);
  w.Seconds(0.3f);
  // At 0.8 s the return trip is 0.3 / 0.5 = 0.6 done, which leaves 0.4 of the height.
  EXPECT_NEAR(hop->transform().localPosition().y, 0.35f * 0.4f, 1e-5f);
  w.Seconds(0.2f);
  EXPECT_FLOAT_EQ(hop->transform().localPosition().y, 0);
  EXPECT_FALSE(Tweens::IsTweening(id));
  EXPECT_EQ(done, 1);

  GameObject* bob = w.world.CreateObject("Bob");
  TweenId forever = Tweens::MoveLocalY(bob, 1, 0.5f).SetLoopPingPong().id();
  // A full round trip takes 1 s, so 10.2 s is ten trips plus 0.2 s of the way out: 0.2 / 0.5 =
  // 0.4.
  w.Seconds(10.2f);
  EXPECT_TRUE(Tweens::IsTweening(forever));
  EXPECT_NEAR(bob->transform().localPosition().y, 0.4f, 1e-4f);
  Tweens::Cancel(forever);
  EXPECT_FALSE(Tweens::IsTweening(forever));
}

TEST(Tweens, RepeatAndDelay) {
  TweenWorld w;
  GameObject* a = w.world.CreateObject("A");
  // The delay comes once, before the first round: 0.5 s of waiting and two rounds of 0.5 s end at
  // 1.5 s. The checks fall at 0.5, 1.2 and 1.6 s.
  TweenId id = Tweens::MoveLocal(a, {1, 0, 0}, 0.5f).SetDelay(0.5f).SetRepeat(2).id();
  w.Seconds(0.5f);
  EXPECT_NEAR(a->transform().localPosition().x, 0, 1e-4f);
  w.Seconds(0.7f);
  EXPECT_NEAR(a->transform().localPosition().x, 0.4f, 1e-4f);  // second round, 0.2 s in
  w.Seconds(0.4f);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 1);
  EXPECT_FALSE(Tweens::IsTweening(id));
}

TEST(Tweens, MovingTowardAnObjectFollowsIt) {
  TweenWorld w;
  GameObject* gem = w.world.CreateObject("Gem");
  GameObject* hero = w.world.CreateObject("Hero");
  hero->transform().SetPosition({10, 0, 0});
  Tweens::Move(gem, hero, 1).SetEase(Ease::EaseInBack);
  w.Seconds(0.5f);
  // The target moves halfway through. The gem must end at the new place, so the end point is read
  // from the hero while the tween runs and not fixed at the start.
  hero->transform().SetPosition({10, 10, 0});
  w.Seconds(0.5f);
  EXPECT_EQ(gem->transform().position(), Vec3(10, 10, 0));
}

TEST(Tweens, SeparateAxesOfScaleLeaveTheOtherAlone) {
  TweenWorld w;
  GameObject* a = w.world.CreateObject("A");
  Tweens::ScaleX(a, 2, 0.5f);
  Tweens::ScaleY(a, 3, 1);
  // X has finished at 2. Y is halfway from 1 to 3, hence also 2. Each tween writes its own axis
  // only; writing the whole vector would undo the other one's work.
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(a->transform().localScale().y, 2);
  w.Seconds(0.5f);
  EXPECT_EQ(a->transform().localScale(), Vec3(2, 3, 1));
}

TEST(Tweens, RectPositionAndGroupAlpha) {
  TweenWorld w;
  GameObject* canvas = w.world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = w.world.CreateObject("Panel", &canvas->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  auto* group = panel->AddComponent<CanvasGroup>();
  Tweens::MoveAnchored(rect, {-200, 0}, 0.2f).SetIgnoreTimeScale();
  Tweens::Alpha(group, 0, 0.2f);
  w.Seconds(0.1f);
  // Alpha starts at 1, so half of the 0.2 s leaves 0.5.
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  w.Seconds(0.1f);
  EXPECT_EQ(rect->anchoredPosition(), Vec2(-200, 0));
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(panel->transform().localPosition().x, -200);
}

TEST(Tweens, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  TweenWorld w;
  GameObject* a = w.world.CreateObject("A");
  bool completed = false;
  TweenId id = Tweens::Scale(a, {2, 2, 2}, 1).SetOnComplete([&] { completed = true; }).id();
  // The object goes before the tween has had a frame. The tween must then drop out by itself,
  // without running its completion callback.
  a->Destroy();
  w.Seconds(0.2f);
  EXPECT_FALSE(Tweens::IsTweening(id));
  EXPECT_FALSE(completed);
}

TEST(Tweens, TheCapacityIsAHardLimitAndSlotsAreReused) {
  TweenWorld w;
  // Room for two tweens at once: the next two calls fill it and the third is refused.
  w.tweens->Init(2);
  GameObject* a = w.world.CreateObject("A");
  LogCapture capture;
  EXPECT_NE(Tweens::MoveLocalY(a, 1, 0.1f).id(), 0);
  EXPECT_NE(Tweens::ScaleX(a, 1, 0.1f).id(), 0);
  // A refused tween still returns a builder that takes further options, so callers can chain
  // without checking; only the id of 0 tells them.
  TweenId refused = Tweens::ScaleY(a, 1, 0.1f).SetEase(Ease::EaseInBack).id();
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tween capacity of 2 reached"));
  w.Seconds(0.1f);
  EXPECT_EQ(w.tweens->activeCount(), 0);
  // Fifty rounds through two slots work only if finished tweens give theirs back. The error count
  // of 1 below shows that none of these starts was refused.
  for (int round = 0; round < 50; ++round) {
    EXPECT_NE(Tweens::MoveLocalY(a, round, 0.1f).id(), 0);
    w.Seconds(0.1f);
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

// Pooled objects cancel their tween when returned and start one when taken again, between two
// frames, so the new tween takes the slot the old one left before the running list is tidied.
TEST(Tweens, ASlotTakenAgainBeforeTheNextFrameAdvancesOncePerFrame) {
  TweenWorld w;
  GameObject* a = w.world.CreateObject("A");
  GameObject* b = w.world.CreateObject("B");
  for (int round = 0; round < 3; ++round) {
    const TweenId old = Tweens::MoveLocalY(a, 1, 1).SetLoopPingPong().id();
    w.Seconds(0.1f);
    // No frame runs between this cancel and the new tween below, which is the case under test.
    Tweens::Cancel(old);
    b->transform().SetLocalPosition({0, 0, 0});
    const TweenId fresh = Tweens::Move(b, Vec3{10, 0, 0}, 1).id();
    w.Seconds(0.5f);
    // Half of the 1 s gives 5. A slot listed twice would advance twice per frame and already be at
    // 10.
    EXPECT_NEAR(b->transform().position().x, 5, 1e-4) << "round " << round;
    Tweens::Cancel(fresh);
  }
  EXPECT_EQ(w.tweens->activeCount(), 0);
}

TEST(Tweens, ValueTweensHandTheirNumberAndEndWithTheirOwner) {
  TweenWorld w;
  GameObject* owner = w.world.CreateObject("Owner");
  // Starts outside the range of 10 to 20, so a callback that never ran would show up.
  float seen = -1;
  Tweens::Value(owner, 10, 20, 1, [&](float v) { seen = v; });
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(seen, 15);
  owner->Destroy();
  w.Seconds(0.2f);
  w.Seconds(0.2f);
  // Running on for the extra 0.4 s would have reached 19. The bound of 18 leaves room for a tween
  // that stops a frame or two after its owner goes.
  EXPECT_LT(seen, 18);  // stopped with its owner
}

}  // namespace
