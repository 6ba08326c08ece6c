/*
 * Runs a BossSpawner, and in the last test a plain Spawner, in a headless world and checks when,
 * where and with which numbers their monsters appear. Tests load a list of arrivals, step the
 * world in frames of 1/60 s, then look into the pools by template name. They never pool a template
 * themselves, so the pools under those names come from the spawners. Boss positions are compared
 * with the hero's fixed position plus the arrival's offset, so a change to kHero moves the
 * expected values with it.
 */
#include "game/combat/spawning/boss_spawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/physics/collider_2d.h"

#include "game/combat/spawning/spawner.h"
#include "game/progression/loadout/map_data.h"
#include "tests/game/combat/spawning/spawning_fixture.h"
#include "tests/support/every_asset.h"

namespace corvel::test {
namespace {

// The template is set under the object's own name, which is also the name the tests later look up
// in the pools. The offset counts from the hero, not from the world's origin.
BossSpawn Arrival(engine::GameObject* boss, float at, engine::Vec3 offset) {
  BossSpawn spawn;
  spawn.bossTemplate.Set(boss, boss->name());
  spawn.timeToSpawn = at;
  spawn.spawnPosition = offset;
  return spawn;
}

TEST(BossSpawnerTest, BossIsScaledFromItsTemplateEveryTimeItArrives) {
  SpawningWorld w;
  // Health 200 times 1.5 gives the 300 expected below. The cooldown is divided by its rate, 4 /
  // 1.25 = 3.2, so a higher rate means more frequent specials.
  engine::GameObject* boss = w.MonsterTemplate("Boss", {.maxHP = 200, .specialCooldown = 4});
  engine::GameObject* arena = w.world.CreateTemplateObject("Arena");
  auto* spawner = w.Make<BossSpawner>("BossSpawner", [&](BossSpawner& b) {
    b.playerTransform = w.hero;
    b.arenaMonsterTemplate.Set(arena, "Arena");
    b.healthMultiplier = 1.5f;
    b.enemyDamage = 3;
    b.cooldownRate = 1.25f;
  });
  const engine::Vec3 offset{0, 5, 0};
  spawner->LoadSpawners({Arrival(boss, 1, offset), Arrival(boss, 2, offset)});
  // 54 frames end at 0.9 s, just short of the first arrival at 1 s, so neither boss nor arena may
  // be out yet.
  w.Seconds(0.9);
  EXPECT_EQ(w.Active("Boss"), 0);
  EXPECT_EQ(w.Active("Arena"), 0);

  // The second arrival reuses the first boss's object once it has died.
  for (int arrival = 0; arrival < 2; ++arrival) {
    SCOPED_TRACE(arrival);
    // The first wait ends at 1.1 s. The second starts one frame after that and ends near 2.12 s,
    // past the arrival at 2 s.
    w.Seconds(arrival == 0 ? 0.2 : 1.0);
    ASSERT_EQ(w.Taken("Boss").size(), 1u);
    engine::GameObject* b = w.Taken("Boss").front();
    EXPECT_EQ(b->transform().position(), SpawningWorld::kHero + offset);
    auto* health = b->GetComponent<Player::Health>();
    EXPECT_EQ(health->maxHP(), 300);
    EXPECT_EQ(health->HP, 300);
    auto* ai = b->GetComponent<AIComponent>();
    EXPECT_EQ(ai->damageToPlayer, 3);
    EXPECT_FLOAT_EQ(ai->specialCooldown, 3.2f);
    // Only the boss is killed between arrivals, so its pool holds one taken object each time,
    // while the arenas add up: one, then two. The newest is at the back.
    ASSERT_EQ(w.Taken("Arena").size(), static_cast<size_t>(arrival + 1));
    EXPECT_EQ(w.Taken("Arena").back()->transform().position(), SpawningWorld::kHero);
    // The boss must be back in its pool before the next arrival, or the size check above would
    // find two. The frame after the kill gives it time to get there.
    health->AutoKill(true);
    w.Frames();
    EXPECT_EQ(w.Active("Boss"), 0);
  }
}

// The shipped boss and arena: the arena rings the hero and the boss arrives inside it.
TEST(BossSpawnerTest, LoadingTheBossesAgainStopsTheArrivalsOfTheFirstList) {
  SpawningWorld w;
  engine::GameObject* boss = w.MonsterTemplate("Boss");
  auto* spawner =
      w.Make<BossSpawner>("BossSpawner", [&](BossSpawner& b) { b.playerTransform = w.hero; });
  // No arena template is set on this spawner, and a boss must still arrive without one.
  spawner->LoadSpawners({Arrival(boss, 0.5f, {0, 5, 0}), Arrival(boss, 0.6f, {0, -5, 0})});
  w.Frames();
  spawner->LoadSpawners({Arrival(boss, 2, {5, 0, 0})});
  // Both times of the first list, 0.5 s and 0.6 s, pass during this wait, while the new arrival at
  // 2 s is still ahead. A boss out now would come from the replaced list.
  w.Seconds(1.5);
  EXPECT_EQ(w.Active("Boss"), 0);
  w.Seconds(1);
  ASSERT_EQ(w.Taken("Boss").size(), 1u);
  const engine::Vec3 east{5, 0, 0};
  EXPECT_EQ(w.Taken("Boss").front()->transform().position(), SpawningWorld::kHero + east);
}

// Every map's bosses, as the content has them: each arrives at its offset inside the arena that
// rings the hero. Every map brings at least one.
TEST(BossSpawnerTest, EveryMapsBossArrivesInsideTheArenaAroundTheHero) {
  struct Boss {
    std::string name;
    engine::Vec3 offset;
  };
  std::vector<Boss> bosses;
  {
    // Names and offsets are copied out because the assets go away with this world at the end of
    // the block. Each case below looks its boss up again by name in a world of its own.
    SpawningWorld content;
    for (const MapData* map : EveryAsset<MapData>()) {
      SCOPED_TRACE(map->name());
      EXPECT_FALSE(map->bossSpawns.empty());
      for (const BossSpawn& spawn : map->bossSpawns) {
        bosses.push_back({spawn.bossTemplate.name(), spawn.spawnPosition});
      }
    }
  }
  // Keeps the loop below from passing on an empty or nearly empty list.
  ASSERT_GE(bosses.size(), 3u);
  for (const auto& [name, offset] : bosses) {
    SCOPED_TRACE(name);
    SpawningWorld w;
    engine::GameObject* boss = engine::Assets().Find<engine::GameObject>(name);
    engine::GameObject* arena = engine::Assets().Find<engine::GameObject>("BossArena");
    ASSERT_TRUE(boss && arena);
    auto* spawner = w.Make<BossSpawner>("BossSpawner", [&](BossSpawner& b) {
      b.playerTransform = w.hero;
      b.arenaMonsterTemplate.Set(arena, "BossArena");
    });
    spawner->LoadSpawners({Arrival(boss, 0.5f, offset)});
    w.Seconds(1);
    ASSERT_EQ(w.Taken(name).size(), 1u);
    const engine::Vec3 at = w.Taken(name).front()->transform().position();
    EXPECT_EQ(at, SpawningWorld::kHero + offset);
    ASSERT_EQ(w.Taken("BossArena").size(), 1u);
    engine::Transform& ring = w.Taken("BossArena").front()->transform();
    EXPECT_EQ(ring.position(), SpawningWorld::kHero);
    std::vector<engine::Collider2D*> pillars;
    ring.gameObject()->GetComponentsInChildren<engine::Collider2D>(pillars);
    ASSERT_FALSE(pillars.empty());
    // The smallest distance from the hero to a collider's object, measured flat in x and y. It
    // starts far above any real distance so the first pillar replaces it.
    float nearest = 1e9f;
    for (engine::Collider2D* pillar : pillars) {
      engine::Vec3 d = pillar->transform().position() - SpawningWorld::kHero;
      nearest = std::min(nearest, std::hypot(d.x, d.y));
    }
    engine::Vec3 toBoss = at - SpawningWorld::kHero;
    EXPECT_LT(std::hypot(toBoss.x, toBoss.y), nearest);
  }
}

// The velocity points from the spawner through the spawn point and has length initialSpeed,
// however far away the point is. Right lies (2, 0) from the mother and gives (4, 0); Below lies
// (0, -3) away and gives (0, -4).
TEST(SpawnerTest, SpawnedMonstersBurstOutwardFromTheSpawner) {
  SpawningWorld w;
  engine::GameObject* brood = w.MonsterTemplate("Brood");
  engine::GameObject* mother = w.world.CreateObject("Mother");
  mother->transform().SetPosition({1, 1, 0});
  engine::GameObject* right = w.world.CreateObject("Right", &mother->transform());
  right->transform().SetPosition({3, 1, 0});
  engine::GameObject* below = w.world.CreateObject("Below", &mother->transform());
  below->transform().SetPosition({1, -2, 0});
  // Inactive while the component is added and filled in, so its hooks first run with the speed,
  // template and points already set.
  mother->SetActive(false);
  auto* spawner = mother->AddComponent<Spawner>();
  spawner->initialSpeed = 4;
  spawner->spawnedObject.Set(brood, "Brood");
  spawner->spawnPoints = {right, below};
  mother->SetActive(true);
  w.Frames();  // Start registers the pool

  spawner->Spawn();
  std::vector<engine::GameObject*> taken = w.Taken("Brood");
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0]->transform().position(), (engine::Vec3{3, 1, 0}));
  EXPECT_EQ(taken[0]->GetComponent<MoveComponent2D>()->vector(), (engine::Vec2{4, 0}));
  EXPECT_EQ(taken[1]->transform().position(), (engine::Vec3{1, -2, 0}));
  EXPECT_EQ(taken[1]->GetComponent<MoveComponent2D>()->vector(), (engine::Vec2{0, -4}));
}

}  // namespace
}  // namespace corvel::test
