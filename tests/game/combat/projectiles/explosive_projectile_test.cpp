/*
 * Throws pooled grenades at standing monsters and checks who is hurt, by how much and in what
 * order it is told. A grenade with pierce left deals contact damage and flies on; without it, the
 * contact spawns the pooled explosion, which does the harm. Hit points show the damage, while the
 * hit log shows the notifications.
 */
#include "game/combat/projectiles/explosive_projectile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "game/combat/projectiles/harmful.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"

namespace corvel::test {
namespace {

// A grenade whose explosion (radius 1.5) hurts whatever it touches.
struct GrenadeWorld : CombatWorld {
  explicit GrenadeWorld(const std::string& hitTag = "Enemy") {
    engine::GameObject* boom = world.CreateTemplateObject("Boom");
    boom->SetLayer(Layer("Bullet"));
    auto* area = boom->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(1.5f);
    area->SetIsTrigger(true);
    // Zero in the template, so the damage seen in the tests has to come from the grenade that
    // spawned the explosion.
    boom->AddComponent<Harmful>()->damageAmount = 0;
    pooler->AddObject("Boom", boom, -1, 99999, 0);

    engine::GameObject* grenade = world.CreateTemplateObject("Grenade");
    grenade->SetLayer(Layer("Bullet"));
    auto* body = grenade->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
    grenade->AddComponent<engine::CircleCollider2D>()->SetRadius(0.15f);
    grenade->AddComponent<MoveComponent2D>()->Rb = body;
    auto* explosive = grenade->AddComponent<ExplosiveProjectile>();
    explosive->hitTag = hitTag;
    explosive->explosionOPTag = "Boom";
    pooler->AddObject("Grenade", grenade, -1, 99999, 0);
  }
  Projectile* Throw(float damage, int piercing) {
    return Fire(Recipe("Grenade", damage, piercing), {0, 0}, {1, 0});
  }
};

TEST(ExplosiveProjectile, WithoutPierceItDealsNoContactDamageAndItsExplosionHurtsEachMonsterFully) {
  GrenadeWorld w;
  HitLog log;
  Player::Health* hit = w.Monster({2, 0});
  Player::Health* beside = w.Monster({2.5f, 1.2f});
  Player::Health* far = w.Monster({6, 0});
  Projectile* grenade = w.Throw(10, 0);
  w.Seconds(0.5);
  EXPECT_FALSE(grenade->gameObject()->activeSelf());
  EXPECT_EQ(hit->HP, 90);
  EXPECT_EQ(beside->HP, 90);
  EXPECT_EQ(far->HP, 100);
  EXPECT_EQ(log.impacts(), 1);
  EXPECT_EQ(log.kills(), 0);
}

TEST(ExplosiveProjectile, WithOnePierceTheFirstMonsterTakesHalfAndTheNextContactExplodes) {
  GrenadeWorld w;
  Player::Health* first = w.Monster({2, 0});
  Player::Health* second = w.Monster({5, 0});
  w.Throw(10, 1);
  w.Seconds(1);
  EXPECT_EQ(first->HP, 95);
  EXPECT_EQ(second->HP, 90);
}

TEST(ExplosiveProjectile, AContactThatKillsIsToldAfterTheDamage) {
  GrenadeWorld w;
  HitLog log;
  // Five hit points are exactly the halved contact damage, so the piercing contact itself kills.
  Player::Health* weak = w.Monster({2, 0}, 5);
  w.Throw(10, 1);
  w.Seconds(0.3);
  EXPECT_TRUE(weak->isDead());
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_FALSE(log.entries[0].kill);  // the impact comes first here
  EXPECT_TRUE(log.entries[1].kill);
  EXPECT_EQ(log.entries[1].monster, weak->gameObject());
}

TEST(ExplosiveProjectile, AcceptsTagsThatContainItsHitTagButNeverHarmfulToPlayer) {
  struct Case {
    const char* hitTag;
    const char* tag;
    bool accepted;
  };
  const Case cases[] = {{"Enemy", "Enemy", true},
                        {"Enemy", "EnemyChampion", true},
                        {"Enemy", "Pickup", false},
                        {"", "Pickup", true},
                        {"", "HarmfulToPlayer", false}};
  for (const Case& c : cases) {
    GrenadeWorld w(c.hitTag);
    HitLog log;
    w.Monster({2, 0})->gameObject()->SetTag(c.tag);
    Projectile* grenade = w.Throw(10, 0);
    w.Seconds(0.4);
    EXPECT_EQ(log.impacts(), c.accepted ? 1 : 0) << c.hitTag << " / " << c.tag;
    // An accepted contact uses up a grenade without pierce, while a refused one lets it fly on.
    EXPECT_EQ(grenade->gameObject()->activeSelf(), !c.accepted) << c.hitTag << " / " << c.tag;
  }
}

}  // namespace
}  // namespace corvel::test
