/*
 * Checks that four ground tiles keep surrounding the hero and that a pooled object leaving the
 * screen goes back to its pool. The scroller finds the tile under the hero and the quarter of it
 * he stands in, then puts the other three tiles on that side, forming a 2 x 2 block. Tests place
 * the hero, run a couple of frames and compare tile centres. Tiles are 64 units wide, so a centre
 * lies 32 from its edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/world/disable_on_invisible.h"
#include "game/combat/world/world_scroller.h"
#include "tests/game/combat/effects/battle_scene_fixture.h"

namespace corvel::test {
namespace {

using Quadrant = WorldScroller::Quadrant;

WorldScroller& Scroller(BattleScene& s) { return *s.Find("Ground")->GetComponent<WorldScroller>(); }

// Looks the tile up by name, so an index stays with the same object wherever the scroller has
// moved it.
engine::Vec2 TilePosition(BattleScene& s, int index) {
  const engine::Vec3 p = s.Find("Ground/Tile" + std::to_string(index))->transform().position();
  return {p.x, p.y};
}

// The authored block: Tile0 at (16, -16) under a hero at the origin, in its top-left quarter.
TEST(WorldScroller, TheAuthoredGroundSuitsTheHeroAtTheStart) {
  // Declared before the scene so that errors logged while the scene is being built are captured
  // too.
  engine::LogCapture log;
  BattleScene s;
  s.Seconds(0.5);
  WorldScroller& scroller = Scroller(s);
  EXPECT_EQ(scroller.currentTile(), s.Find("Ground/Tile0"));
  EXPECT_EQ(scroller.currentQuadrant(), Quadrant::TopLeft);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, WorldScroller::kNotOnTileError));
  // The hero at (0, 0) is left of and above Tile0's centre, so the neighbours lie one tile width
  // that way: 16 - 64 = -48 and -16 + 64 = 48.
  const engine::Vec2 expected[4] = {{16, -16}, {-48, -16}, {16, 48}, {-48, 48}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TilePosition(s, i).x, expected[i].x) << i;
    EXPECT_EQ(TilePosition(s, i).y, expected[i].y) << i;
  }
}

struct CrossCase {
  engine::Vec2 hero;
  Quadrant quadrant;
  // Tiles 1, 2 and 3: beside, above or below, diagonal of Tile0 (at (16, -16)).
  engine::Vec2 beside, vertical, diagonal;
};

class Crossing : public ::testing::TestWithParam<CrossCase> {};

// Each hero position is inside Tile0, which therefore stays put while the others are arranged
// around it. At (17, 0) he is right of x = 16 and above y = -16, so the tile beside goes to 16 +
// 64 = 80 and the vertical one to -16 + 64 = 48.
TEST_P(Crossing, CrossingACentreLineMovesTheOtherThreeTiles) {
  const CrossCase& c = GetParam();
  BattleScene s;
  s.PlaceHero(c.hero);
  s.Frames(2);
  EXPECT_EQ(Scroller(s).currentTile(), s.Find("Ground/Tile0"));
  EXPECT_EQ(Scroller(s).currentQuadrant(), c.quadrant);
  const engine::Vec2 want[3] = {c.beside, c.vertical, c.diagonal};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TilePosition(s, i + 1).x, want[i].x) << "Tile" << i + 1;
    EXPECT_EQ(TilePosition(s, i + 1).y, want[i].y) << "Tile" << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, Crossing,
    ::testing::Values(CrossCase{{17, 0}, Quadrant::TopRight, {80, -16}, {16, 48}, {80, 48}},
                      CrossCase{{17, -17}, Quadrant::BotRight, {80, -16}, {16, -80}, {80, -80}},
                      CrossCase{{15, -17}, Quadrant::BotLeft, {-48, -16}, {16, -80}, {-48, -80}},
                      // On the centre lines: right and top.
                      CrossCase{{16, -16}, Quadrant::TopRight, {80, -16}, {16, 48}, {80, 48}}));

TEST(WorldScroller, WalkingBackAcrossTheLineMovesTheTilesBack) {
  BattleScene s;
  s.PlaceHero({17, 0});
  s.Frames(2);
  // Makes sure the first crossing took place; otherwise the final position of -48 could simply be
  // the starting one.
  ASSERT_EQ(TilePosition(s, 1).x, 80);
  s.PlaceHero({15, 0});
  s.Frames(2);
  EXPECT_EQ(Scroller(s).currentQuadrant(), Quadrant::TopLeft);
  EXPECT_EQ(TilePosition(s, 1).x, -48);
  // The diagonal tile shares the column of the one beside, so both jump 128 units, from 80 back to
  // -48.
  EXPECT_EQ(TilePosition(s, 3).x, -48);
}

// Tile bounds exclude their edges: 16 - 32 and -48 + 32 both give -16, so neither tile contains
// the hero. The scroller logs the error and carries on with Tile0 rather than stopping.
TEST(WorldScroller, AHeroOnTheBorderOfTwoTilesIsOnNeitherAndTheFirstTileServes) {
  BattleScene s;
  s.PlaceHero({-16, 0});  // Tile0's left edge, Tile1's right edge
  engine::LogCapture log;
  s.Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, WorldScroller::kNotOnTileError));
  EXPECT_EQ(Scroller(s).currentTile(), s.Find("Ground/Tile0"));
}

// However far the hero walks, the block surrounds it with at least half a tile on every side, more
// than half the view (25 units across at the reference width, 14 up).
TEST(WorldScroller, TheGroundNeverEnds) {
  engine::LogCapture log;
  BattleScene s;
  float worstMargin = 1e9f;
  engine::Vec2 at{0, 0};
  for (int step = 0; step < 600; ++step) {
    // A wandering walk, six units a physics step, over several hundred units.
    const float angle = 0.7f + 1.2f * std::sin(0.05f * static_cast<float>(step));
    at.x += 6 * std::cos(angle);
    at.y += 6 * std::sin(angle);
    s.PlaceHero(at);
    s.Frames(2);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
      const engine::Vec2 t = TilePosition(s, i);
      minX = std::min(minX, t.x - 32);
      maxX = std::max(maxX, t.x + 32);
      minY = std::min(minY, t.y - 32);
      maxY = std::max(maxY, t.y + 32);
    }
    // A stray tile would make the span larger and a single column would make it 64. Exact
    // comparison works because tile centres stay whole numbers.
    EXPECT_EQ(maxX - minX, 128) << "the tiles stay a 2 x 2 block";
    EXPECT_EQ(maxY - minY, 128);
    // The smallest margin occurs near a centre line. With the hero at x = 17 on a tile centred at
    // 16, the block runs from -16 to 112, which leaves 33 units on the left.
    worstMargin = std::min({worstMargin, at.x - minX, maxX - at.x, at.y - minY, maxY - at.y});
  }
  // Guards against a walk that circles near the start and passes without needing the tiles to move
  // far.
  EXPECT_GT(std::abs(at.x) + std::abs(at.y), 500);
  EXPECT_GE(worstMargin, 32);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(DisableOnInvisible, ABulletLeavingTheScreenIsReturnedAtOnceAndOnlyOnce) {
  BattleScene s;
  engine::GameObject* bullet = s.world.CreateTemplateObject("TestOffscreenBullet");
  auto* sprite = bullet->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = Asset<engine::Sprite>("Spark");
  bullet->AddComponent<DisableOnInvisible>();
  s.pooler->AddObject("TestOffscreenBullet", bullet, -1, 99999, 0);

  engine::Transform* shot = s.pooler->GetPooledObject("TestOffscreenBullet", {1, 1, 0});
  ASSERT_NE(shot, nullptr);
  s.Frames(2);
  // The bullet has to be seen first, so that the move to x = 200 is a real change from visible to
  // invisible.
  ASSERT_TRUE(shot->gameObject()->GetComponent<engine::SpriteRenderer>()->isVisible());
  shot->SetPosition({200, 0, 0});
  s.Frames(2);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_EQ(s.pooler->GetPoolActiveCount("TestOffscreenBullet"), 0);
  // Its lifetime ending later returns it again: nothing happens.
  s.pooler->Release(shot);
  // A second entry for the same object would make this 2 and let the pool hand one bullet to two
  // takers.
  EXPECT_EQ(s.pooler->PoolMap().Find("TestOffscreenBullet")->countInactive(), 1);
}

}  // namespace
}  // namespace corvel::test
