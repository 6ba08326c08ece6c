/*
 * Checks the horde schedule frame by frame: a window opens, requests monsters on its cooldown and
 * closes, while the requests are worked off separately a few per frame. Tests load sessions, step
 * the world and compare the monsters out in the pool with those still pending per entry. Monsters
 * out plus pending gives what was requested, whatever has been placed so far. Many start times and
 * cooldowns sit slightly off a frame boundary, so rounding can't move an event into the
 * neighbouring frame. Cooldowns of 100 s limit an entry to a single request within a test.
 */
#include "game/combat/spawning/horde_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/combat/spawning/spawning_fixture.h"

namespace corvel::test {
namespace {

class HordeSpawnerTest : public ::testing::Test {
 protected:
  // Each test gets a fresh world, so the pool the sessions draw from has to be registered again
  // every time.
  void SetUp() override { w.Pool(w.MonsterTemplate("M")); }
  // Runs until the first entry's window has opened.
  void UntilOpen(HordeSpawner& h) {
    // The guard gives up after 600 frames, 10 s of game time, so a window that never opens fails
    // the test instead of hanging it.
    for (int guard = 0; guard < 600 && h.activeSpawners().empty(); ++guard) w.Frames();
    ASSERT_FALSE(h.activeSpawners().empty());
  }

  SpawningWorld w;
};

TEST_F(HordeSpawnerTest, WindowOpensAtItsStartRequestsOnItsCooldownAndCloses) {
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("M", 1, 0.51f, 1.01f, 2.0f)});
  // 60 frames end at 1.0 s. The start at 1.01 s falls between this frame and the next, so the
  // window is surely still closed.
  w.Seconds(1.0);
  EXPECT_TRUE(h->activeSpawners().empty());
  EXPECT_EQ(w.Active("M"), 0);
  UntilOpen(*h);
  // The first request comes in the frame after the window opens.
  EXPECT_EQ(w.Active("M"), 0);
  w.Frames();
  EXPECT_EQ(w.Active("M"), 1);
  // Open from 1.01 s to 3.01 s, one request every 0.51 s: four in all.
  w.Seconds(4);
  EXPECT_TRUE(h->activeSpawners().empty());
  EXPECT_EQ(w.Active("M"), 4);
}

TEST_F(HordeSpawnerTest, RequestsMadeBeforeTheWindowClosesAreStillPlaced) {
  HordeSpawner* h = w.Horde();
  // Ten monsters are requested at once, but the window lasts only about three frames and an entry
  // places one per frame. Most of the request is therefore still pending when it closes.
  h->LoadSpawners({Session("M", 10, 100, 0, 0.05f)});
  UntilOpen(*h);
  while (!h->activeSpawners().empty()) w.Frames();
  EXPECT_LT(w.Active("M"), 10);
  EXPECT_GT(h->Pending(0), 0);
  w.Frames(10);
  EXPECT_EQ(w.Active("M"), 10);
  EXPECT_EQ(h->Pending(0), 0);
}

TEST_F(HordeSpawnerTest, RequestIsTheFlooredRateTimesNumPerSpawn) {
  struct Case {
    int numPerSpawn;
    float rate;
    int requested;
  } cases[] = {
      {5, 1.0f + 0.3f, 6},     // floor(6.5)
      {20, 1.0f + 0.15f, 23},  // a sum of authored floats that must not floor to 22
      {3, 1.0f, 3},
      {1, 0.5f, 0},
  };
  // One spawner and pool per case, all opening in the same frame.
  std::vector<HordeSpawner*> spawners;
  for (const Case& c : cases) {
    std::string tag = "R" + std::to_string(spawners.size());
    w.Pool(w.MonsterTemplate(tag));
    HordeSpawner* h = w.Horde();
    // Each case has its own spawner because the rate belongs to the spawner, not to the session.
    h->spawnRateMulitplier = c.rate;
    h->LoadSpawners({Session(tag, c.numPerSpawn, 100, 0, 10)});
    spawners.push_back(h);
  }
  UntilOpen(*spawners.back());
  w.Frames();
  for (size_t i = 0; i < spawners.size(); ++i) {
    SCOPED_TRACE(cases[i].numPerSpawn);
    // The sum is the size of the request even though only part of it has been placed by now.
    EXPECT_EQ(w.Active("R" + std::to_string(i)) + spawners[i]->Pending(0), cases[i].requested);
  }
}

TEST_F(HordeSpawnerTest, AtMostThreeEntriesPlaceOneEachPerFrameInMapOrder) {
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("M", 2, 100, 0, 10), Session("M", 2, 100, 0, 10),
                   Session("M", 2, 100, 0, 10), Session("M", 2, 100, 0, 10)});
  UntilOpen(*h);
  auto pending = [&] {
    return std::vector<int>{h->Pending(0), h->Pending(1), h->Pending(2), h->Pending(3)};
  };
  w.Frames();
  // Three placements are shared out from the front of the list, so the fourth entry waits with
  // both of its requests.
  EXPECT_EQ(pending(), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(w.Active("M"), 3);
  w.Frames();
  EXPECT_EQ(pending(), (std::vector<int>{0, 0, 0, 2}));
  w.Frames();
  // The fourth entry is now the only one with requests, and still places just one per frame. The
  // frame's limit of three can't be used up by a single entry.
  EXPECT_EQ(pending(), (std::vector<int>{0, 0, 0, 1}));
  w.Frames();
  EXPECT_EQ(pending(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(w.Active("M"), 8);
}

// The maximum is checked at a cooldown tick, not when a monster dies. A death between two ticks
// brings no replacement until the next one.
TEST_F(HordeSpawnerTest, FullEntryRequestsAgainOnlyAtItsNextCooldownAfterADeath) {
  HordeSpawner* h = w.Horde();
  // Ticks near 0.03 s, 1.03 s and 2.05 s.
  h->LoadSpawners({Session("M", 20, 1.01f, 0, 100, 20)});
  w.Seconds(1.5);
  EXPECT_EQ(w.Active("M"), 20);
  EXPECT_EQ(h->Pending(0), 0);  // the tick at 1.03 s found 20 out
  w.pooler->Release(&w.Taken("M").front()->transform());
  w.Seconds(0.5);
  EXPECT_EQ(w.Active("M"), 19);
  w.Seconds(0.2);
  // The maximum decides whether a request is made but doesn't trim it. With 19 out, below 20, the
  // tick at 2.05 s asks for the full 20: 19 + 20 = 39.
  EXPECT_EQ(w.Active("M") + h->Pending(0), 39);
}

// The first entry has its five out well before the second opens at 0.5 s. The second, with a
// maximum of 5, counts them as its own and requests nothing.
TEST_F(HordeSpawnerTest, MaximumCountsMonstersOfTheTagFromEveryEntry) {
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("M", 5, 100, 0, 10), Session("M", 5, 100, 0.5f, 10, 5)});
  w.Seconds(1);
  EXPECT_EQ(w.Active("M"), 5);
  EXPECT_EQ(h->Pending(1), 0);
}

TEST_F(HordeSpawnerTest, PlacedMonstersCarryTheMultipliersOfTheirKind) {
  HordeSpawner* h = w.Horde(12);
  h->healthMultiplier = 1.5f;
  h->eliteHealthMultiplier = 2.25f;
  h->enemyDamage = 2;
  h->eliteDamage = 5;
  h->speedMultiplier = 1.2f;
  h->eliteSpeedMultiplier = 0.5f;
  struct Case {
    bool elite;
    int maxHP;
    int damage;
    // Health is rounded down: 10 * 2.25 = 22.5 gives 22 for the elite. Speed and acceleration
    // share one factor, so 1.2 turns the template's 2 and 4 into 2.4 and 4.8.
    float speed;
  } cases[] = {{false, 15, 2, 1.2f}, {true, 22, 5, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elite);
    // Twice: a monster taken again is scaled from its base values, not from the last scaling.
    for (int take = 0; take < 2; ++take) {
      h->Spawn("M", 10, c.elite);
      ASSERT_EQ(w.Taken("M").size(), 1u);
      engine::GameObject* m = w.Taken("M").front();
      auto* health = m->GetComponent<Player::Health>();
      EXPECT_EQ(health->maxHP(), c.maxHP);
      EXPECT_EQ(health->HP, c.maxHP);
      auto* ai = m->GetComponent<AIComponent>();
      EXPECT_EQ(ai->damageToPlayer, c.damage);
      EXPECT_FLOAT_EQ(ai->maxMoveSpeed, 2 * c.speed);
      EXPECT_FLOAT_EQ(ai->acceleration, 4 * c.speed);
      engine::Vec3 p = m->transform().position();
      EXPECT_NEAR(std::hypot(p.x - SpawningWorld::kHero.x, p.y - SpawningWorld::kHero.y), 12, 1e-4);
      EXPECT_EQ(p.z, SpawningWorld::kHero.z);
      // The wound makes the second pass prove that health is refilled: without it, HP would still
      // be full from the first take. The release keeps the number of taken monsters at one.
      health->HPChange(-1);
      w.pooler->Release(&m->transform());
    }
  }
}

TEST_F(HordeSpawnerTest, MonstersAppearAllAroundTheHero) {
  HordeSpawner* h = w.Horde();
  int quadrants[4] = {};
  for (int i = 0; i < 400; ++i) h->Spawn("M", 1, false);
  for (engine::GameObject* m : w.Taken("M")) {
    engine::Vec3 p = m->transform().position() - SpawningWorld::kHero;
    // Bit 0 is set left of the hero and bit 1 below him, which gives the four indices 0 to 3.
    ++quadrants[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
  }
  // An even spread puts about 100 of the 400 in each quadrant. The bound of 60 leaves room for
  // chance but catches a missing or thin side.
  for (int count : quadrants) EXPECT_GT(count, 60);
}

TEST_F(HordeSpawnerTest, RefusedTakePlacesNothingAndUsesUpTheRequest) {
  w.pooler->AddObject("Capped", w.MonsterTemplate("Capped"), -1, 1, 0);
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("Capped", 5, 100, 0, 10)});
  w.Seconds(1);
  // Five were requested and two placed. The three refused ones are dropped rather than retried,
  // which is why nothing is pending.
  EXPECT_EQ(w.Active("Capped"), 2);  // createMax 1 lets two out
  EXPECT_EQ(h->Pending(0), 0);
}

TEST_F(HordeSpawnerTest, ARefusedTakeLeavesItsPlacementToTheNextEntry) {
  w.pooler->AddObject("Capped", w.MonsterTemplate("Capped"), -1, 1, 0);
  // Takes objects until the pool refuses, so the first entry can't place anything from the start.
  while (w.pooler->GetPooledObject("Capped")) {
  }
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("Capped", 2, 100, 0, 10), Session("M", 2, 100, 0, 10),
                   Session("M", 2, 100, 0, 10), Session("M", 2, 100, 0, 10)});
  UntilOpen(*h);
  w.Frames();
  // The refused take used up its request, and three monsters were still placed.
  EXPECT_EQ(w.Active("M"), 3);
  // The limit of three counts monsters placed, not entries tried. All four entries were tried in
  // this one frame and each lost a request.
  EXPECT_EQ((std::vector<int>{h->Pending(0), h->Pending(1), h->Pending(2), h->Pending(3)}),
            (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(HordeSpawnerTest, LoadingAScheduleAgainStopsTheWindowsOfTheFirst) {
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("M", 1, 0.26f, 0.5f, 10), Session("M", 1, 0.26f, 0.5f, 10)});
  w.Frames();
  h->LoadSpawners({Session("M", 1, 0.26f, 3, 10)});
  // 2 s is past the old start of 0.5 s and before the new one at 3 s, so an open window could only
  // be left over from the first list.
  w.Seconds(2);
  EXPECT_TRUE(h->activeSpawners().empty());
  EXPECT_EQ(w.Active("M"), 0);
  w.Seconds(1.5);
  // The second list has a single entry. An index 1 here would belong to the list it replaced.
  EXPECT_EQ(h->activeSpawners(), std::vector<int>{0});
  EXPECT_GT(w.Active("M"), 0);
}

TEST_F(HordeSpawnerTest, ScheduleStandsStillWhileTheGameIsPaused) {
  HordeSpawner* h = w.Horde();
  h->LoadSpawners({Session("M", 1, 0.26f, 0.51f, 10)});
  // Frames keep running with a time scale of 0, but game time doesn't advance, so the start at
  // 0.51 s stays ahead. The scale is global and has to be set back before the schedule can go on.
  engine::Time::SetTimeScale(0);
  w.Seconds(3);
  EXPECT_TRUE(h->activeSpawners().empty());
  EXPECT_EQ(w.Active("M"), 0);
  engine::Time::SetTimeScale(1);
  w.Seconds(1);
  // After resuming, requests fall near 0.53 s and 0.80 s; a third would come after the second has
  // ended. More than two would mean the paused time had been counted.
  EXPECT_EQ(w.Active("M"), 2);
}

}  // namespace
}  // namespace corvel::test
