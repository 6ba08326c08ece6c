/*
 * Takes pooled objects through takes, returns, frames and destruction, and checks the lists,
 * counts and object states that result. The fixture builds a world with one pooler; tests register
 * templates under a tag, take copies, and return them by hand or on a timer. Running a frame lets
 * the pooler advance CDData::time, but a test can also set that clock itself and run a frame of
 * zero length to process what is due. The final tests use the pool map and a single pool directly,
 * without a pooler.
 */
#include "game/core/object_pooler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <string>

#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/cd_data.h"
#include "game/core/spawn_from_object_pool.h"

namespace corvel {
namespace {

// Counts the hooks its copies run.
class CorePoolLife : public engine::Component {
  ENGINE_COMPONENT(CorePoolLife, engine::Component)
 public:
  // Static, so the counts cover all copies together.
  static inline int awakes = 0;
  static inline int enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

}  // namespace
}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::CorePoolLife)

namespace corvel {
namespace {

// SetUp gives these two layers their names. A pool whose template lies on one of them counts as a
// monster pool.
constexpr int kMonsterLayer = 8;
constexpr int kFogMonsterLayer = 9;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class ObjectPoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Content::Instance().Clear();
    world.layers().SetName(kMonsterLayer, "Monster");
    world.layers().SetName(kFogMonsterLayer, "VisibleInFogMonster");
    // The clock and the hook counters are static and outlive the world, so each test has to start
    // them from zero.
    CDData::time = 0;
    CorePoolLife::awakes = CorePoolLife::enables = 0;
    pooler = world.CreateObject("Pooler")->AddComponent<ObjectPooler>();
  }
  // The hero is held statically, while the object it points to dies with the world of this test.
  void TearDown() override { ObjectPooler::SetHero(nullptr); }

  // A template with a sprite, and a child with a trail.
  engine::GameObject* Template(const std::string& name, int layer = 0) {
    engine::GameObject* t = world.CreateTemplateObject(name);
    t->SetLayer(layer);
    t->AddComponent<engine::SpriteRenderer>();
    t->AddComponent<CorePoolLife>();
    // The trail sits on a child, so clearing it on reuse has to reach below the root of the copy.
    world.CreateObject("Trail", &t->transform())->AddComponent<engine::TrailRenderer>();
    return t;
  }
  // By default nothing is hidden, since a visCount of -1 sets no cap, and the limit is far above
  // what the tests take. The final 0 means that no copies are made in advance.
  void Register(const std::string& tag, int visCount = -1, int max = 99999, int layer = 0) {
    pooler->AddObject(tag, Template(tag, layer), visCount, max, 0);
  }
  // Dereferences the result of Find, so the tag must be registered already.
  const ObjectPooler::Pool& PoolOf(std::string_view tag) { return *pooler->PoolMap().Find(tag); }
  // Moves game time and real time by the same step. Frame(0) runs the updates without moving the
  // clock, for tests that have set it by hand.
  void Frame(float dt = 0.02f) { world.RunFrame(dt, engine::Time::realtimeSinceStartup() + dt); }
  engine::Transform* MonsterAt(std::string_view tag, float x, float y) {
    return pooler->GetPooledObject(tag, engine::Vec3{x, y, 0});
  }

  engine::World world;
  ObjectPooler* pooler = nullptr;
};

TEST_F(ObjectPoolerTest, CreateMaxAllowsOneMoreThanItsValue) {
  for (int createMax : {0, 2, 35}) {
    std::string tag = "Capped" + std::to_string(createMax);
    Register(tag, -1, createMax);
    engine::Transform* first = pooler->GetPooledObject(tag);
    int taken = first ? 1 : 0;
    while (pooler->GetPooledObject(tag)) ++taken;
    // The limit is passed by one: a createMax of 0 still gives one object and 2 gives three.
    EXPECT_EQ(taken, createMax + 1) << tag;
    // At the limit nothing new can be made, so the next take has to hand out this returned object.
    pooler->Release(first);
    EXPECT_EQ(pooler->GetPooledObject(tag), first) << tag;
  }
}

TEST_F(ObjectPoolerTest, TakeFromAnUnregisteredTagGivesNothingAndSaysSo) {
  engine::LogCapture capture;
  EXPECT_EQ(pooler->GetPooledObject("Nope"), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "No object pool is registered under the tag 'Nope'"));
}

TEST_F(ObjectPoolerTest, VisibleCapHidesTheOldestSpriteButKeepsItTaken) {
  Register("Gem", 3);
  engine::Transform* taken[4];
  // The fourth take exceeds the cap of 3, so the first object loses its sprite. It remains active
  // and taken, hence three visible plus one hidden make an active count of 4.
  for (auto*& t : taken) t = pooler->GetPooledObject("Gem");
  const auto& pool = PoolOf("Gem");
  ASSERT_EQ(pool.HideSptList().size(), 1u);
  EXPECT_EQ(pool.HideSptList()[0].item, taken[0]);
  EXPECT_EQ(pool.ActiveList().size(), 3u);
  EXPECT_FALSE(taken[0]->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_TRUE(taken[0]->gameObject()->activeSelf());
  EXPECT_TRUE(taken[1]->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(pooler->GetPoolActiveCount("Gem"), 4);

  pooler->Release(taken[0]);
  EXPECT_TRUE(pool.HideSptList().empty());
  EXPECT_EQ(pooler->GetPoolActiveCount("Gem"), 3);
}

// Returns from anywhere in the lists, many more than the cap, interleaved with takes: the lists
// keep the order of taking (and of hiding), and the cap always hides the oldest visible one.
TEST_F(ObjectPoolerTest, ListsKeepTheirOrderThroughReturnsFromAnywhere) {
  Register("Gem", 50);
  const auto& pool = PoolOf("Gem");
  std::vector<engine::Transform*> visible, hidden;  // what the lists should hold
  // Mirrors what a take does to the lists: with 50 visible, the oldest moves to the end of the
  // hidden list before the new one is added.
  auto joined = [&](engine::Transform* t) {
    if (visible.size() == 50) {
      hidden.push_back(visible.front());
      visible.erase(visible.begin());
    }
    visible.push_back(t);
  };
  auto take = [&] { joined(pooler->GetPooledObject("Gem")); };
  // Takes the object out of the expected list, then returns it to the pool. Returning a visible
  // object does not bring a hidden one back into view, so the other list is left alone.
  auto give = [&](std::vector<engine::Transform*>& from, size_t index) {
    engine::Transform* t = from[index];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
    pooler->Release(t);
    return t;
  };
  auto items = [](const std::vector<ObjectPooler::Pool::Element>& list) {
    std::vector<engine::Transform*> out;
    for (const auto& e : list) out.push_back(e.item);
    return out;
  };
  // With a cap of 50, these 120 takes leave 50 visible and 70 hidden.
  for (int i = 0; i < 120; ++i) take();
  for (int round = 0; round < 6; ++round) {
    // Counts down, so that erasing at k does not shift the positions still to be visited.
    for (size_t k = visible.size(); k-- > 0;) {
      // The remainder changes with the round, so returns come from different places. In round 0,
      // 17 of 50 go and 33 stay.
      if (k % 3 == static_cast<size_t>(round % 3)) give(visible, k);
    }
    for (size_t k = hidden.size(); k-- > 0;) {
      if (k % 4 == 1) give(hidden, k);
    }
    engine::Transform* last = give(visible, visible.size() / 2);
    engine::Transform* next = pooler->GetPooledObject("Gem");
    EXPECT_EQ(next, last);  // the last returned is the next taken
    joined(next);
    // Pushes the visible list over its cap again. In round 0 there are 33 before this and 58
    // after, so eight more are hidden.
    for (int i = 0; i < 25; ++i) take();
    ASSERT_EQ(items(pool.ActiveList()), visible) << round;
    ASSERT_EQ(items(pool.HideSptList()), hidden) << round;
  }
  EXPECT_EQ(pooler->GetPoolActiveCount("Gem"), static_cast<int>(visible.size() + hidden.size()));
  // Lists emptied by returns in every order, then filled again.
  for (size_t count : {32u, 45u, 64u}) {
    while (!hidden.empty()) give(hidden, hidden.size() - 1);
    // Steps of 7, wrapped to the shrinking size, scatter the returns over the list instead of
    // emptying it from one end.
    for (size_t k = 0; !visible.empty(); ++k) give(visible, (k * 7) % visible.size());
    ASSERT_TRUE(pool.ActiveList().empty());
    for (size_t i = 0; i < count; ++i) take();
    while (!visible.empty()) give(visible, 0);
    // With a count of 64, each of the two fills exceeds the cap by 14, so 28 are hidden in the
    // end.
    for (size_t i = 0; i < count; ++i) take();
    ASSERT_EQ(items(pool.ActiveList()), visible) << count;
    ASSERT_EQ(items(pool.HideSptList()), hidden) << count;
  }
}

TEST_F(ObjectPoolerTest, SecondReturnOfTheSameObjectIsIgnored) {
  Register("Bullet");
  engine::Transform* t = pooler->GetPooledObject("Bullet");
  pooler->Release(t);
  // If this return were counted, the object would be free twice and two takers would share it.
  // Below, the second take gets a different object, which brings the total to 2.
  pooler->Release(t);
  EXPECT_EQ(PoolOf("Bullet").countInactive(), 1);
  EXPECT_EQ(pooler->GetPooledObject("Bullet"), t);
  EXPECT_NE(pooler->GetPooledObject("Bullet"), t);
  EXPECT_EQ(PoolOf("Bullet").countAll(), 2);
}

TEST_F(ObjectPoolerTest, ReusedObjectComesBackWhereAskedWithoutItsTrail) {
  Register("Bullet");
  engine::Transform* t = pooler->GetPooledObject("Bullet", {1, 1, 0});
  t->SetRotation(30);
  auto* trail = t->gameObject()->GetComponentInChildren<engine::TrailRenderer>();
  for (float x : {1.5f, 2.0f, 2.5f}) {  // fly a little, leaving a trail
    t->SetPosition({x, 1, 0});
    // The trail gains its points as frames run, so moving the object alone would leave nothing to
    // clear.
    Frame();
  }
  ASSERT_GT(trail->pointCount(), 1);
  pooler->Release(t);
  EXPECT_FALSE(t->gameObject()->activeSelf());

  EXPECT_EQ(pooler->GetPooledObject("Bullet", {3, 4, 0}), t);
  EXPECT_EQ(t->position(), (engine::Vec3{3, 4, 0}));
  // A take that gives only a position leaves the old rotation in place.
  EXPECT_FLOAT_EQ(t->rotation(), 30);
  EXPECT_EQ(trail->pointCount(), 0);
  EXPECT_EQ(t->gameObject()->name(), "Bullet");
}

TEST_F(ObjectPoolerTest, TakeWithAParentHangsTheObjectThereUntilReturned) {
  Register("Marker");
  engine::GameObject* monster = world.CreateObject("Monster");
  monster->transform().SetPosition({5, 5, 0});
  engine::Transform* t = pooler->GetPooledObject("Marker", {6, 5, 0}, &monster->transform());
  EXPECT_EQ(t->parent(), &monster->transform());
  // The position asked for is in world space: the parent stands at (5, 5) and the object is still
  // at (6, 5), not at (11, 10).
  EXPECT_EQ(t->position(), (engine::Vec3{6, 5, 0}));
  engine::Transform* container = PoolOf("Marker").parent();
  EXPECT_EQ(container->parent(), &pooler->transform());
  pooler->ReleaseAll();
  // The return also moves the object from the monster back under the container of its pool.
  EXPECT_EQ(t->parent(), container);
  EXPECT_EQ(pooler->GetPoolActiveCount("Marker"), 0);
}

TEST_F(ObjectPoolerTest, ReleaseAllAlsoReturnsHiddenObjects) {
  Register("Gem", 1);
  // With a cap of 1 the next take hides this one, so the release has to go through both lists.
  engine::Transform* a = pooler->GetPooledObject("Gem");
  engine::Transform* b = pooler->GetPooledObject("Gem");
  pooler->ReleaseAll();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(PoolOf("Gem").HideSptList().empty());
  EXPECT_EQ(PoolOf("Gem").countInactive(), 2);
}

TEST_F(ObjectPoolerTest, ObjectOfNoPoolIsOnlyDeactivated) {
  engine::GameObject* stray = world.CreateObject("Stray");
  pooler->Release(&stray->transform());
  EXPECT_FALSE(stray->activeSelf());
  // Nothing is checked after this; the call only has to accept null.
  pooler->Release(nullptr);
}

// Returns due on one millisecond all come back on it, in the order asked: spreading them one per
// millisecond fell behind for good once a crowd asked for more than a frame's milliseconds.
TEST_F(ObjectPoolerTest, TimedReturnsOnOneMillisecondAllComeBackOnItAndNoneIsLost) {
  Register("Sound");
  std::vector<engine::Transform*> sounds;
  CDData::time = 1000;
  for (int i = 0; i < 40; ++i) {
    sounds.push_back(pooler->GetPooledObject("Sound"));
    // All 40 are due at 1000 + 500 = 1500, so none may be back at 1499 and none may be left at
    // 1500.
    pooler->TimeOutRelease(sounds.back(), 500);
  }
  CDData::time = 1499;
  Frame(0);
  EXPECT_TRUE(std::all_of(sounds.begin(), sounds.end(),
                          [](engine::Transform* t) { return t->gameObject()->activeSelf(); }));
  CDData::time = 1500;
  Frame(0);
  EXPECT_TRUE(std::none_of(sounds.begin(), sounds.end(),
                           [](engine::Transform* t) { return t->gameObject()->activeSelf(); }));
  EXPECT_EQ(pooler->pendingTimedReleases(), 0u);
}

TEST_F(ObjectPoolerTest, TimedReturnsWaitWhileTheGameIsPaused) {
  Register("Sound");
  engine::Transform* t = pooler->GetPooledObject("Sound");
  pooler->TimeOutRelease(t, 10);
  engine::Time::SetTimeScale(0);
  // Without the pause, half a second would pass here, far beyond the 10 ms the return waits for.
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_EQ(CDData::time, 0);
  EXPECT_TRUE(t->gameObject()->activeSelf());
  engine::Time::SetTimeScale(1);
  // One frame of 20 ms has to carry the clock past 10 and also process the return.
  Frame(0.02f);
  EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(ObjectPoolerTest, ReturnByHandDropsThePendingTimedReturn) {
  Register("Sound");
  engine::Transform* t = pooler->GetPooledObject("Sound");
  pooler->TimeOutRelease(t, 100);
  pooler->Release(t);
  ASSERT_EQ(pooler->GetPooledObject("Sound"), t);  // its next user
  // The old due time of 100 has passed. Had the pending return been kept, this frame would take
  // the object from its next user.
  CDData::time = 200;
  Frame(0);
  EXPECT_TRUE(t->gameObject()->activeSelf());
}

// The clock lags the scaled time by less than a millisecond; dropping the fraction every frame
// would leave it at 48 here.
TEST_F(ObjectPoolerTest, ClockKeepsTheFractionsOfAMillisecond) {
  for (int i = 0; i < 3; ++i) Frame(1.0f / 60);
  EXPECT_NEAR(CDData::time, 50, 1);
}

TEST_F(ObjectPoolerTest, OnlyTheSharedPoolerAdvancesTheClock) {
  ASSERT_EQ(ObjectPooler::SharedInstance, pooler);
  world.CreateObject("Second pooler")->AddComponent<ObjectPooler>();
  EXPECT_EQ(ObjectPooler::SharedInstance, pooler);  // the first one made stays
  for (int i = 0; i < 5; ++i) Frame(0.02f);
  // Five frames of 20 ms make 100; if both poolers moved the clock, it would read 200.
  EXPECT_NEAR(CDData::time, 100, 1);
}

TEST_F(ObjectPoolerTest, MonsterPoolsAreThoseOnAMonsterLayer) {
  Register("Plain");
  Register("Walker", -1, 99999, kMonsterLayer);
  Register("Lurker", -1, 99999, kFogMonsterLayer);
  ASSERT_EQ(pooler->MonsterPoolList().size(), 2u);
  EXPECT_EQ(pooler->MonsterPoolList()[0], pooler->PoolMap().Find("Walker"));
  EXPECT_EQ(pooler->MonsterPoolList()[1], pooler->PoolMap().Find("Lurker"));
}

TEST_F(ObjectPoolerTest, NearestMonsterIsTheFirstOfTheClosestVisibleOnes) {
  Register("Walker", 3, 99999, kMonsterLayer);
  engine::GameObject* hero = world.CreateObject("Hero");
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), nullptr);
  // The nearest of all, but the fourth take hides it, so the search must pass it over.
  engine::Transform* hidden = MonsterAt("Walker", 0.5f, 0);  // hidden by the cap below
  MonsterAt("Walker", 5, 0);
  engine::Transform* tieFirst = MonsterAt("Walker", 0, 2);
  MonsterAt("Walker", 2, 0);
  ASSERT_EQ(PoolOf("Walker").HideSptList()[0].item, hidden);
  // The monsters at (0, 2) and (2, 0) are both 2 away, and the one taken first wins.
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), tieFirst);
}

TEST_F(ObjectPoolerTest, NearestMonsterKeptForTheFrameFollowsTakesReturnsAndTheHero) {
  Register("Walker", -1, 99999, kMonsterLayer);
  Register("Plain");
  engine::GameObject* hero = world.CreateObject("Hero");
  engine::Transform* near = MonsterAt("Walker", 1, 0);
  engine::Transform* far = MonsterAt("Walker", 3, 0);
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), near);
  pooler->GetPooledObject("Plain", engine::Vec3{0.1f, 0, 0});  // not a monster
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), near);

  // The answer found earlier in this frame is the object now returned, so it must not be given
  // again.
  pooler->Release(near);
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), far);
  engine::Transform* closest = MonsterAt("Walker", 0.5f, 0);
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), closest);
  // The hero now stands on the far monster, so an answer kept for the old position would be wrong
  // within the same frame.
  hero->transform().SetPosition({3, 0, 0});
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), far);

  // Monsters move between frames; the next frame asks afresh.
  far->SetPosition({20, 0, 0});
  Frame();
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), closest);
  pooler->ReleaseAll();
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), nullptr);
}

TEST_F(ObjectPoolerTest, RandomMonsterIsDrawnEvenlyFromTheBoxAroundTheHero) {
  Register("Walker", -1, 99999, kMonsterLayer);
  Register("Lurker", -1, 99999, kFogMonsterLayer);
  engine::GameObject* hero = world.CreateObject("Hero");
  hero->transform().SetPosition({10, 10, 0});
  // The box is centred on this hero at (10, 10). With extents of 3 it reaches from 7 to 13 on both
  // axes, edges excluded.
  ObjectPooler::SetHero(hero);
  MonsterAt("Walker", 20, 10);  // outside the box
  EXPECT_EQ(pooler->GetRandomEnmey({0, 0, 0}, {3, 3}), nullptr);

  std::map<engine::Transform*, int> picks;
  engine::Transform* inBox[] = {MonsterAt("Walker", 11, 11), MonsterAt("Lurker", 9, 12),
                                MonsterAt("Walker", 12, 8)};
  MonsterAt("Lurker", 10, 13);  // on the edge: the test is strict
  // A fixed seed makes the counts repeatable.
  engine::Random::Seed(7);
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) ++picks[pooler->GetRandomEnmey({0, 0, 0}, {3, 3})];
  // A null result would appear as a fourth key, so this also shows that each draw found a monster.
  ASSERT_EQ(picks.size(), 3u);
  // An even draw gives about 1000 each. The standard deviation is about 26, so 150 leaves ample
  // room.
  for (engine::Transform* t : inBox) EXPECT_NEAR(picks[t], kDraws / 3, 150);

  // Infinite extents have to work as a box without limits.
  EXPECT_NE(pooler->GetRandomEnmey({0, 0, 0}, {kInfinity, kInfinity}), nullptr);
}

TEST_F(ObjectPoolerTest, PrewarmedObjectsWakeOnTheirFirstTake) {
  pooler->AddObject("Effect", Template("Effect"), -1, 99999, 3);
  EXPECT_EQ(PoolOf("Effect").countAll(), 3);
  EXPECT_EQ(PoolOf("Effect").countInactive(), 3);
  // Making copies in advance must not run their hooks; Awake waits until a copy is first taken.
  EXPECT_EQ(CorePoolLife::awakes, 0);
  engine::Transform* t = pooler->GetPooledObject("Effect");
  EXPECT_EQ(CorePoolLife::awakes, 1);
  EXPECT_EQ(CorePoolLife::enables, 1);
  EXPECT_EQ(t->parent(), PoolOf("Effect").parent());
  EXPECT_EQ(PoolOf("Effect").countAll(), 3);
  Frame();
  // No helper object of this name may remain among the roots once a frame has run.
  for (engine::GameObject* root : world.roots()) EXPECT_NE(root->name(), "prewarm Effect");
}

TEST_F(ObjectPoolerTest, FirstRegistrationOfATagWins) {
  engine::GameObject* first = Template("Shot");
  pooler->AddObject("Shot", first, 2, 50, 0);
  // The second call changes nothing: template, visible cap and creation limit all stay those of
  // the first.
  pooler->AddObject("Shot", Template("Other"), -1, 99999, 0);
  EXPECT_EQ(PoolOf("Shot").Temp(), first);
  EXPECT_EQ(pooler->FindItem("Shot")->createMax, 50);
  EXPECT_EQ(PoolOf("Shot").maxVisCount(), 2);
}

TEST_F(ObjectPoolerTest, AuthoredPoolsAreRegisteredWhenThePoolerIsCreated) {
  engine::GameObject* host = world.CreateObject("Scene pooler");
  // The host is inactive while its list is filled, because the pooler registers its authored pools
  // when it is activated.
  host->SetActive(false);
  auto* authored = host->AddComponent<ObjectPooler>();
  authored->itemsToPool.emplace_back("Gem", Template("Gem"), 5, 10);
  authored->itemsToPool.back().initCount = 2;
  host->SetActive(true);
  ASSERT_NE(authored->PoolMap().Find("Gem"), nullptr);
  EXPECT_EQ(authored->PoolMap().Find("Gem")->countAll(), 2);
  EXPECT_EQ(authored->PoolMap().Find("Gem")->maxVisCount(), 5);
}

TEST_F(ObjectPoolerTest, SpawnPlacesAPooledObjectAtTheSpawner) {
  Register("Burst");
  engine::GameObject* spawner = world.CreateObject("Spawner");
  spawner->transform().SetPosition({5, 6, 0});
  spawner->AddComponent<SpawnFromObjectPool>()->Spawn("Burst");
  ASSERT_EQ(PoolOf("Burst").ActiveList().size(), 1u);
  EXPECT_EQ(PoolOf("Burst").ActiveList()[0].item->position(), (engine::Vec3{5, 6, 0}));
}

TEST_F(ObjectPoolerTest, ObjectDestroyedOutsideItsPoolIsDroppedFromIt) {
  Register("Walker", -1, 99999, kMonsterLayer);
  engine::GameObject* hero = world.CreateObject("Hero");
  engine::Transform* doomed = MonsterAt("Walker", 1, 0);
  engine::Transform* other = MonsterAt("Walker", 4, 0);
  doomed->gameObject()->Destroy();
  // The frame lets the destruction take effect while the pool still lists the object as taken.
  Frame();
  EXPECT_EQ(pooler->GetNearEnmey(hero->transform()), other);
  engine::LogCapture capture;
  pooler->ReleaseAll();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "An object of the pool Walker was destroyed instead of returned"));
  // The destroyed object leaves the total as well, so only the other one is counted.
  EXPECT_EQ(PoolOf("Walker").countAll(), 1);
  EXPECT_EQ(PoolOf("Walker").countActive(), 0);
}

TEST(ScenePoolMap, FindsOrMakesPoolsAndMovesTheirContainer) {
  engine::Content::Instance().Clear();
  engine::World world;
  engine::GameObject* spark = world.CreateTemplateObject("Spark");
  engine::GameObject* first = world.CreateObject("First");
  engine::GameObject* second = world.CreateObject("Second");
  ScenePoolMap<engine::Transform> map;
  EXPECT_EQ(map.getPool("Spark"), nullptr);  // no template: nothing made
  auto* pool = map.getPool("Spark", spark, &first->transform());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->maxVisCount(), 1000);
  // Init refuses a tag that already has a pool, whereas getPool returns the existing one and moves
  // its container when given another parent.
  EXPECT_EQ(map.Init("Spark", spark, nullptr, 5), nullptr);  // the tag has a pool
  EXPECT_EQ(map.getPool("Spark", nullptr, &second->transform()), pool);
  EXPECT_EQ(pool->parent(), &second->transform());

  engine::Transform* t = map.Get("Spark", {1, 2, 0});
  EXPECT_EQ(t->parent(), &second->transform());
  // The list form replaces existing pools.
  map.Init(std::vector<std::string>{"Spark"}, std::vector<engine::GameObject*>{spark}, nullptr, 2);
  EXPECT_EQ(map.Find("Spark")->maxVisCount(), 2);
  // This object was taken before the pool was replaced, yet the map still accepts its return and
  // deactivates it.
  EXPECT_TRUE(map.Release(t));
  EXPECT_FALSE(t->gameObject()->activeSelf());
}

// The generic pool, over a component type and without auto-activation.
TEST(ScenePool, WithoutAutoActiveReturnsParkFarAwayAndStayActive) {
  engine::Content::Instance().Clear();
  engine::World world;
  engine::GameObject* original = world.CreateTemplateObject("Life");
  original->AddComponent<CorePoolLife>();
  engine::GameObject* container = world.CreateObject("Lives");
  int gets = 0, releases = 0;
  ScenePool<CorePoolLife> pool(
      original, [&](CorePoolLife*) { ++gets; }, [&](CorePoolLife*) { ++releases; },
      &container->transform(), false, 0);
  CorePoolLife* life = pool.Get({2, 2, 0});
  ASSERT_NE(life, nullptr);
  // Only one object is taken, so 0 picks it. With auto-activation off it is moved to the parked
  // position and stays active.
  pool.Release(0, true);
  EXPECT_TRUE(life->gameObject()->activeSelf());
  EXPECT_EQ(life->transform().position(), ScenePool<CorePoolLife>::kParkedPosition);
  EXPECT_EQ(pool.Get(), life);
  // The callback runs for the new object and again when it is reused.
  EXPECT_EQ(gets, 2);
  EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace corvel
