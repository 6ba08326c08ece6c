#include "game/combat/projectiles/projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/random.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/projectiles/vector2_extension.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"

namespace corvel::test {
namespace {

bool Active(const Projectile* p) { return p->gameObject()->activeSelf(); }

TEST(Projectile, PiercesTwoMonstersBouncesOffTheThirdAndIsReturnedAtTheFourthContact) {
  CombatWorld w;
  HitLog log;
  // A row the bullet crosses; after the bounce it comes back into the middle one.
  Player::Health* first = w.Monster({2, 0});
  Player::Health* second = w.Monster({3.5f, 0});
  Player::Health* third = w.Monster({5, 0});
  // Two pierces and one bounce: the first two contacts bring piercing from 2 to 0, the third
  // brings bounce from 1 to 0, and the fourth finds nothing left to spend.
  Projectile* bullet = w.Fire(CombatWorld::Recipe("RevolverBullet", 4, 2, 1), {0, 0}, {1, 0});
  ASSERT_NE(bullet, nullptr);
  w.Seconds(1);

  EXPECT_FALSE(Active(bullet));
  ASSERT_EQ(log.impacts(), 4);
  EXPECT_EQ(log.entries[0].monster, first->gameObject());
  EXPECT_EQ(log.entries[1].monster, second->gameObject());
  EXPECT_EQ(log.entries[2].monster, third->gameObject());
  EXPECT_EQ(log.entries[3].monster, second->gameObject());
  // The Harmful beside it hears every contact, the last one included.
  EXPECT_EQ(first->HP, 96);
  // Crossed on the way out and again on the way back: 100 - 2 * 4 = 92.
  EXPECT_EQ(second->HP, 92);
  EXPECT_EQ(third->HP, 96);
  EXPECT_EQ(bullet->piercing, 0);
  EXPECT_EQ(bullet->bounce, 0);
}

TEST(Projectile, AKillIsToldBeforeTheImpactAndAPierceAddedByItsObserverLetsTheBulletFlyOn) {
  CombatWorld w;
  HitLog log;
  log.onKill = [](const AnyRef& sender) {
    // The bullet starts with no pierce, so it flies past the first monster only if the value is
    // read after the observers of the kill have run.
    if (auto* p = sender.As<Projectile>()) p->piercing += 1;
  };
  Player::Health* lethal = w.Monster({2, 0}, 4);   // exactly the bullet's damage
  Player::Health* sturdy = w.Monster({4, 0}, 20);  // survives the hit
  Projectile* bullet = w.Fire(CombatWorld::Recipe("RevolverBullet", 4), {0, 0}, {1, 0});
  w.Seconds(1);

  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_TRUE(log.entries[0].kill);
  EXPECT_EQ(log.entries[0].monster, lethal->gameObject());
  EXPECT_EQ(log.entries[0].sender, static_cast<const void*>(bullet));
  EXPECT_FALSE(log.entries[1].kill);
  EXPECT_EQ(log.entries[1].monster, lethal->gameObject());
  // Only the impact for the monster that survives.
  EXPECT_FALSE(log.entries[2].kill);
  EXPECT_EQ(log.entries[2].monster, sturdy->gameObject());
  EXPECT_TRUE(lethal->isDead());
  EXPECT_EQ(sturdy->HP, 16);
  // The added pierce was spent on the first monster, and the second one did not die to add
  // another.
  EXPECT_FALSE(Active(bullet));
}

TEST(Projectile, ContactsOutsideTheMonsterLayersAreIgnored) {
  CombatWorld w;
  HitLog log;
  Player::Health* bystander = w.Monster({2, 0});
  bystander->gameObject()->SetLayer(w.Layer("Default"));
  Projectile* bullet = w.Fire(CombatWorld::Recipe("RevolverBullet", 4), {0, 0}, {1, 0});
  // Half a second at speed 10 is 5 units, well past the monster at 2, so the bullet has had its
  // chance to touch it.
  w.Frames(30);
  EXPECT_EQ(log.impacts(), 0);
  EXPECT_TRUE(Active(bullet));
}

TEST(Projectile, OnceSpentInALongFrameItHurtsAndPushesNoOtherMonster) {
  struct Case {
    const char* name;
    engine::Vec2 first, second;  // ahead of the bullet
  };
  // Five physics steps run before the frame's own work; at 20 units per second the bullet
  // touches the second monster two steps after the first, or both in the first step.
  const Case cases[] = {{"a later step", {0.7f, 0}, {2, 0}},
                        {"the same step", {0.8f, 0.35f}, {0.8f, -0.35f}}};
  for (const Case& c : cases) {
    CombatWorld w;
    HitLog log;
    ProjectileRecipe recipe = CombatWorld::Recipe("RevolverBullet", 4, 0, 0, 3);
    recipe.projectileSpeed = 20;
    Projectile* bullet = w.Fire(recipe, {0, 0}, {1, 0});
    // In flight first, so its push has a direction.
    w.Frames(2);
    const engine::Vec2 at = bullet->transform().position().xy();
    Player::Health* monsters[] = {w.Monster(at + c.first), w.Monster(at + c.second)};
    w.Frame(0.1f);

    EXPECT_FALSE(Active(bullet)) << c.name;
    EXPECT_EQ(log.impacts(), 1) << c.name;
    int hurt = 0, pushed = 0;
    for (Player::Health* m : monsters) {
      hurt += m->HP < 100 ? 1 : 0;
      pushed += m->GetComponent<MoveComponent2D>()->vector().Magnitude() > 0 ? 1 : 0;
    }
    EXPECT_EQ(hurt, 1) << c.name;
    EXPECT_EQ(pushed, 1) << c.name;
  }
}

TEST(SpawnOnContact, LeavesAnImpactWhereTheBulletStrikes) {
  CombatWorld w;
  w.Monster({3, 0});
  w.Fire(CombatWorld::Recipe("RevolverBullet", 1), {0, 0}, {1, 0});
  // Stops at the first frame with an impact, since the effect may go back to its pool before a
  // fixed wait is over.
  for (int frame = 0; frame < 60 && w.pooler->GetPoolActiveCount("BulletImpact") == 0; ++frame) {
    w.Frames();
  }
  ASSERT_EQ(w.pooler->GetPoolActiveCount("BulletImpact"), 1);
  const auto* pool = w.pooler->PoolMap().Find("BulletImpact");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->ActiveList().size(), 1u);
  engine::Transform* impact = pool->ActiveList().front().item;
  ASSERT_NE(impact, nullptr);
  // On the monster's rim, facing the shooter.
  EXPECT_NEAR(impact->position().x, 3 - CombatWorld::kMonsterRadius, 0.3f);
  EXPECT_NEAR(impact->position().y, 0, 0.05f);
}

TEST(ProjectileFactory, FloorsTheDamageToAtLeastOneAndClampsTheSize) {
  struct Case {
    float damage, multiplier, size;
    float wantDamage, wantSize;
  };
  // Damage is multiplied first, then floored, then raised to at least 1: 7.9 gives 7, 4 * 2.5
  // gives 10, and 0.3 and 0 give 1. Size is kept between 0 and 5, so 8 becomes 5 and -1 becomes 0.
  const Case cases[] = {
      {0.3f, 1, 1, 1, 1}, {7.9f, 1, 1, 7, 1}, {4, 2.5f, 8, 10, 5}, {0, 1, -1, 1, 0}};
  CombatWorld w;
  for (const Case& c : cases) {
    ProjectileRecipe recipe = CombatWorld::Recipe("RevolverBullet", c.damage);
    recipe.size = c.size;
    // The direction has length 3 on purpose: the speed checked below must still be the recipe's
    // 10, not 30.
    Projectile* p = w.factory->SpawnProjectile(recipe, {0, 3}, {1, 1, 0}, c.multiplier, true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->damage(), c.wantDamage) << c.damage << " x " << c.multiplier;
    EXPECT_EQ(p->transform().localScale().x, c.wantSize) << c.size;
    EXPECT_TRUE(p->isSecondary);
    // Aimed along the direction at the recipe's speed.
    EXPECT_NEAR(p->transform().rotation(), 90, 1e-3);
    EXPECT_NEAR(p->vector().y, 10, 1e-4);
    EXPECT_NEAR(p->transform().position().x, 1, 1e-6);
  }
}

// The turn of a bounce, measured from straight back.
float TurnFromStraightBack(engine::Vec2 before, engine::Vec2 after) {
  const float c = engine::Vec2::Dot(before.Normalized(), after.Normalized() * -1.0f);
  // Rounding can push the dot product of two unit vectors slightly above 1, where acos returns
  // NaN. The factor turns radians into degrees; a bullet sent from (1, 0) to (-1, 0) gives a dot
  // product of 1 and a turn of 0.
  return std::acos(std::min(1.0f, c)) * 57.29578f;
}

TEST(Projectile, ABounceSendsTheBulletBackWithinFortyFiveDegreesAtItsSpeed) {
  // At sqrt(0.5) the travel direction taken unnormalised as the mirror would zero the velocity.
  for (float speed : {std::sqrt(0.5f), 2.0f, 10.0f}) {
    // The bounce angle is random, so several fixed seeds try different turns and still give the
    // same result on each run.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
      CombatWorld w;
      // Seeded after the world is built, so random numbers drawn during set-up cannot shift the
      // sequence.
      engine::Random::Seed(seed);
      w.Monster({0.5f, 0});
      ProjectileRecipe recipe = CombatWorld::Recipe("RevolverBullet", 1, 0, 1);
      recipe.projectileSpeed = speed;
      // Starts inside the monster: the contact begins at the first step.
      Projectile* bullet = w.Fire(recipe, {0, 0}, {1, 0});
      w.Frames(3);
      ASSERT_TRUE(Active(bullet));
      ASSERT_EQ(bullet->bounce, 0) << speed;
      const engine::Vec2 v = bullet->vector();
      EXPECT_NEAR(v.Magnitude(), speed, 1e-4) << speed;
      EXPECT_LE(TurnFromStraightBack({1, 0}, v), 45.01f) << speed << " seed " << seed;
      // The bullet turns to face where it now flies.
      EXPECT_NEAR(bullet->transform().right().x, v.Normalized().x, 1e-3);
    }
  }
}

TEST(Vector2Extension, RotatesCounterClockwiseByDegrees) {
  const engine::Vec2 r = Vector2Extension::Rotate({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // A negative angle turns clockwise: (0, 2) ends up with 2 * sin(45°) = 1.414 on both axes.
  const engine::Vec2 s = Vector2Extension::Rotate({0, 2}, -45);
  EXPECT_NEAR(s.x, std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(s.y, std::sqrt(2.0f), 1e-5);
}

}  // namespace
}  // namespace corvel::test
