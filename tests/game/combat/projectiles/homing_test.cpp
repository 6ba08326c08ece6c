/*
 * Checks how the two steering components choose a target and bend the velocity of the mover they
 * are given. The mover starts out flying right, so any upward speed comes from the steering. The
 * hero is registered statically with the pooler and has to be cleared again by the test.
 */
#include "game/combat/projectiles/homing_projectile.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/projectiles/seek_enemy.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"

namespace corvel::test {
namespace {

// A mover at the origin flying right at 2 units a second, with a steering component T.
template <class T>
T* Steered(CombatWorld& w, MoveComponent2D*& move) {
  engine::GameObject* go = w.world.CreateObject("Steered");
  // Off while it is put together, so the steering component finds its mover already set when it is
  // activated.
  go->SetActive(false);
  move = go->AddComponent<MoveComponent2D>();
  auto* steer = go->AddComponent<T>();
  steer->moveComponent = move;
  steer->acceleration = 20;
  go->SetActive(true);
  move->SetVector({2, 0});
  return steer;
}

TEST(HomingProjectile, WithNoMonsterItKeepsItsVelocity) {
  CombatWorld w;
  MoveComponent2D* move = nullptr;
  HomingProjectile* homing = Steered<HomingProjectile>(w, move);
  w.Seconds(0.5);
  EXPECT_EQ(homing->target(), nullptr);
  EXPECT_NEAR(move->vector().x, 2, 1e-4);
  EXPECT_NEAR(move->vector().y, 0, 1e-4);
}

TEST(HomingProjectile, TurnsTowardItsTargetAndTakesAnotherWhenItDies) {
  CombatWorld w;
  ObjectPooler::SetHero(w.world.CreateObject("Hero"));
  Player::Health* above = w.Monster({0, 40});
  MoveComponent2D* move = nullptr;
  HomingProjectile* homing = Steered<HomingProjectile>(w, move);
  // The target is already chosen on activation, before a frame has run.
  ASSERT_EQ(homing->target(), above->gameObject());
  w.Seconds(0.25);
  EXPECT_GT(move->vector().y, 2);

  Player::Health* below = w.Monster({0, -40});
  // Far more than its 100 hit points, so the monster dies and the other becomes the only living
  // target.
  above->HPChange(-1000);
  w.Frames(3);
  EXPECT_EQ(homing->target(), below->gameObject());
  // The static reference would otherwise outlive this world and its hero object.
  ObjectPooler::SetHero(nullptr);
}

TEST(SeekEnemy, FallsBackToTheHeroWhenNoMonsterIsNear) {
  CombatWorld w;
  engine::GameObject* hero = w.world.CreateObject("Hero");
  hero->transform().SetPosition({0, 10, 0});
  ObjectPooler::SetHero(hero);
  w.Monster({50, 0});  // outside the seek box
  MoveComponent2D* move = nullptr;
  SeekEnemy* seek = Steered<SeekEnemy>(w, move);
  seek->player = hero;
  w.Frames(2);
  EXPECT_EQ(seek->target(), hero);
  EXPECT_GT(move->vector().y, 0);
  ObjectPooler::SetHero(nullptr);
}

}  // namespace
}  // namespace corvel::test
