/*
 * Checks the direction and strength of the push a monster gets from a bullet and from a standing
 * area. The monster's mover holds the result as a velocity, which drag soon wears down, so it is
 * read shortly after the hit.
 */
#include "game/combat/projectiles/knockback.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/combat/ai/move_component_2d.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"

namespace corvel::test {
namespace {

TEST(Knockback, PushesTheMonsterTheWayTheBulletFlewEvenWhenItsBounceTurnedIt) {
  struct Case {
    int bounce;
    bool immune;
    engine::Vec2 direction;
    engine::Vec2 want;  // the monster's velocity right after the hit
  };
  const Case cases[] = {
      {0, false, {1, 0}, {6, 0}},
      {0, false, {0, -1}, {0, -6}},
      {1, false, {1, 0}, {6, 0}},  // the bounce handled first does not turn the push around
      {0, true, {1, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    CombatWorld w;
    Player::Health* monster = w.Monster(c.direction * 1.5f);
    auto* move = monster->gameObject()->GetComponent<MoveComponent2D>();
    move->knockbackImmune = c.immune;
    ProjectileRecipe recipe = CombatWorld::Recipe("RevolverBullet", 1, 0, c.bounce, 6);
    w.Fire(recipe, {0, 0}, c.direction);
    engine::Vec2 seen;
    // Stops at the first frame with a velocity, before drag has worn it down. An immune monster
    // stays at zero, so its case runs all thirty frames.
    for (int frame = 0; frame < 30 && seen == engine::Vec2{}; ++frame) {
      w.Frames();
      seen = move->vector();
    }
    if (c.immune) {
      EXPECT_EQ(monster->HP, 99);  // hit, but not pushed
    }
    // Drag may have acted for a step since the push.
    EXPECT_NEAR(seen.x, c.want.x, 0.2f) << c.bounce << c.immune;
    EXPECT_NEAR(seen.y, c.want.y, 0.2f) << c.bounce << c.immune;
  }
}

TEST(Knockback, WithoutAMoverOfItsOwnItPushesAwayFromItself) {
  CombatWorld w;
  Player::Health* monster = w.Monster({1, 1});
  engine::GameObject* area = w.world.CreateObject("Blast");
  area->transform().SetPosition({0, 0, 0});
  area->AddComponent<engine::CircleCollider2D>()->SetRadius(2);
  area->AddComponent<Knockback>()->knockbackForce = 4;
  w.Frames(3);
  const engine::Vec2 v = monster->gameObject()->GetComponent<MoveComponent2D>()->vector();
  EXPECT_NEAR(v.x, v.y, 1e-3);
  // The monster is on the diagonal, so a push of 4 splits into 4 / sqrt(2) = 2.83 on each axis;
  // 2.5 leaves room for drag.
  EXPECT_GT(v.x, 2.5f);
}

}  // namespace
}  // namespace corvel::test
