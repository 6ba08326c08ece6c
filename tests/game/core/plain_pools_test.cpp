/*
 * Pins the reuse promises of the object pool, the list pool and the wait cache. Each check turns
 * on identity: what comes back must be the same address as before, not an equal copy. The pool
 * tests take, release and take again, comparing pointers and counters, and the last test runs a
 * routine that keeps awaiting one shared wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/core/object_pool.h"
#include "game/core/wait_cache.h"

namespace corvel {
namespace {

struct Bullet {
  int uses = 0;
};

TEST(ObjectPool, ReturnedObjectIsTheNextTakenAndCallbacksRunEachTime) {
  int gets = 0, releases = 0;
  // The get callback marks the object itself, so a reused bullet shows uses of 2: its fields
  // survive the trip through the pool.
  ObjectPool<Bullet> pool([&](Bullet& b) { ++gets, ++b.uses; }, [&](Bullet&) { ++releases; });
  Bullet* a = pool.Get();
  Bullet* b = pool.Get();
  EXPECT_NE(a, b);
  pool.Release(a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(a->uses, 2);
  // The third Get is served by the released object, so only two were ever made, and both are out
  // again.
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(releases, 1);
}

struct Shape {
  virtual ~Shape() = default;
  virtual int corners() const = 0;
};
struct Square : Shape {
  int corners() const override { return 4; }
};

TEST(ObjectPool, MakesTheTypeItIsGiven) {
  // Shape is abstract, so the pool needs this factory to make one. The two callbacks may be null.
  ObjectPool<Shape> pool(nullptr, nullptr, []() -> Shape* { return new Square(); });
  EXPECT_EQ(pool.Get()->corners(), 4);
}

TEST(ListPool, ListsComeBackEmptyAndAreReused) {
  std::vector<int>* list = ListPool<int>::Get();
  list->assign({1, 2, 3});
  // One element fits in the room left by three, so the later push_back has no reason to move the
  // buffer.
  const int* storage = list->data();
  ListPool<int>::Release(list);
  std::vector<int>* again = ListPool<int>::Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  again->push_back(4);
  EXPECT_EQ(again->data(), storage);  // the capacity is kept
  ListPool<int>::Release(again);
}

TEST(WaitCache, OneWaitPerDurationAndClock) {
  const engine::WaitForSeconds& half = WaitCache::GetWait(0.5f);
  EXPECT_EQ(&WaitCache::GetWait(0.5f), &half);
  EXPECT_NE(&WaitCache::GetWait(0.25f), &half);
  // Read after another duration was added: an entry must keep its address as the cache grows.
  EXPECT_FLOAT_EQ(half.seconds, 0.5f);
  const engine::WaitForSecondsRealtime& real = WaitCache::GetRealtimeWait(0.5f);
  EXPECT_EQ(&WaitCache::GetRealtimeWait(0.5f), &real);
  EXPECT_FLOAT_EQ(real.seconds, 0.5f);
}

class Blinker : public engine::Component {
  ENGINE_COMPONENT(Blinker, engine::Component)
 public:
  int blinks = 0;
  engine::Routine Blink() {
    for (;;) {
      // Each pass awaits the same cached object, so finishing a wait must not use it up.
      co_await WaitCache::GetWait(0.1f);
      ++blinks;
    }
  }
};

TEST(WaitCache, CachedWaitsCanBeAwaitedAgainAndAgain) {
  engine::World world;
  auto* blinker = world.CreateObject("b")->AddComponent<Blinker>();
  blinker->StartRoutine(blinker->Blink());
  // Frames of 0.03 s: resumed at 0.12 and 0.24; the next is due at 0.34.
  for (int i = 0; i < 10; ++i) world.RunFrame(0.03f, engine::Time::realtimeSinceStartup() + 0.03f);
  // Ten frames end at 0.30 s, short of the third wake-up.
  EXPECT_EQ(blinker->blinks, 2);
}

}  // namespace
}  // namespace corvel
