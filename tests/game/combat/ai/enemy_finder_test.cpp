/*
 * Checks that EnemyFinder picks at random among the active monsters inside a box given by its
 * centre and half extents, and returns null when there are none. The test places objects in and
 * around the box, draws many times and counts the names.
 */
#include "game/combat/ai/enemy_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/random.h"

namespace corvel {
namespace {

TEST(EnemyFinder, DrawsEveryMonsterInsideTheBoxAndNothingElse) {
  engine::World world{engine::WorldConfig{.headless = true}};
  // A fixed seed makes the draws, and so the counts, repeatable.
  engine::Random::Seed(7);
  struct Place {
    const char* name;
    const char* tag;
    engine::Vec2 at;
    bool active;
    bool found;
  };
  // The box reaches from -3 to 3 in x and from -2 to 2 in y, so Above fails on y alone.
  const Place places[] = {
      {"Near", "Enemy", {1, 1}, true, true},
      {"Champion", "EnemyChampion", {-2.9f, 0.5f}, true, true},
      {"Corner", "Enemy", {-2.99f, -1.99f}, true, true},
      {"OnTheEdge", "Enemy", {3, 0}, true, false},  // the box is open
      {"Above", "Enemy", {0, 2.5f}, true, false},
      {"FarLeft", "EnemyChampion", {-9, 0}, true, false},
      {"Pooled", "Enemy", {0.5f, 0}, false, false},
      {"Gem", "Pickup", {0, 0}, true, false},
  };
  for (const Place& p : places) {
    engine::GameObject* go = world.CreateObject(p.name);
    go->SetTag(p.tag);
    go->transform().SetPosition({p.at.x, p.at.y, 0});
    go->SetActive(p.active);
  }
  std::map<std::string, int> drawn;
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* go = EnemyFinder::GetRandomEnemy({0, 0}, {3, 2});
    ASSERT_NE(go, nullptr);
    ++drawn[go->name()];
  }
  for (const Place& p : places) {
    if (p.found) {
      EXPECT_GT(drawn[p.name], 60) << p.name;  // about 100 each
    } else {
      // Indexing the map gives 0 for a name that was never drawn.
      EXPECT_EQ(drawn[p.name], 0) << p.name;
    }
  }
  EXPECT_EQ(EnemyFinder::GetRandomEnemy({50, 50}, {3, 2}), nullptr);
}

}  // namespace
}  // namespace corvel
