#include "game/player/player_collider.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/combat/ai/ai_component.h"
#include "game/core/notification_center.h"
#include "game/player/disabled_state.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::Player::test {
namespace {

// The hero's body with a counter on its flash.
struct Body {
  explicit Body(HeroWorld& w) {
    engine::Transform* t = w.hero->transform().Find("Body");
    collider = t ? t->gameObject()->GetComponent<PlayerCollider>() : nullptr;
    if (collider) collider->flasher.AddListener(this, [this] { ++flashes; });
  }
  ~Body() {
    if (collider) collider->flasher.RemoveListener(this);
  }
  PlayerCollider* collider = nullptr;
  int flashes = 0;
};

// A monster just right of the hero's body circle (0, 0.45), touching it.
engine::Transform* TouchingMonster(HeroWorld& w) { return w.SpawnMonster({0.55f, 0.45f}); }

TEST(PlayerCollider, AMonsterHitCostsAPointKnocksTheHeroAwayAndGivesAFlashingRespite) {
  HeroWorld w;
  Body body(w);
  ASSERT_NE(body.collider, nullptr);
  w.Frames();  // started
  TouchingMonster(w);
  w.Frames();
  ASSERT_EQ(w.health->HP, 4);
  EXPECT_TRUE(w.health->invincible());
  EXPECT_EQ(w.hero->disableMove.flips(), 1);
  EXPECT_EQ(body.flashes, 1);

  // 0.2 s at 7 units a second, away from the monster (to the left).
  w.Seconds(0.3);
  EXPECT_EQ(w.hero->disableMove.flips(), 0);
  EXPECT_NEAR(w.heroPosition().x, -1.4f, 0.15f);
  EXPECT_NEAR(w.heroPosition().y, 0, 1e-3f);

  // The respite lasts three flashes of 0.4 s: 1.2 s for the 1 s asked.
  w.Seconds(0.85);
  EXPECT_TRUE(w.health->invincible());
  EXPECT_EQ(body.flashes, 3);
  w.Seconds(0.1);
  EXPECT_FALSE(w.health->invincible());
  EXPECT_EQ(body.flashes, 3);
  EXPECT_EQ(w.health->HP, 4);
}

TEST(PlayerCollider, WhileInvincibleMonstersDoNoHarmAndHarmfulThingsNudgeTheHeroAway) {
  HeroWorld w;
  w.Frames();
  w.health->isInvincible.Flip();
  TouchingMonster(w);
  w.Frames();
  EXPECT_EQ(w.health->HP, 5);
  EXPECT_EQ(w.hero->disableMove.flips(), 0);  // no knockback
  EXPECT_NEAR(w.heroPosition().x, 0, 1e-3f);

  // Something harmful to the hero that does not push it (a blast on its own layer).
  engine::GameObject* blast = w.world.CreateObject("Blast");
  blast->SetTag("HarmfulToPlayer");
  blast->SetLayer(w.world.layers().NameToLayer("VisibleInFogExplodeMonster"));
  blast->transform().SetPosition({-0.55f, 0.45f, 0});
  blast->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  const engine::Vec3 before = w.heroPosition();
  w.Frames();
  EXPECT_NEAR(w.heroPosition().x - before.x, 0.4f, 1e-3f);
  EXPECT_EQ(w.health->HP, 5);
}

TEST(PlayerCollider, ThingsThatAreNotHarmfulAreIgnored) {
  HeroWorld w;
  w.Frames();
  engine::GameObject* crate = w.world.CreateObject("Crate");
  crate->transform().SetPosition({0.55f, 0.45f, 0});
  crate->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  w.Frames(3);
  EXPECT_EQ(w.health->HP, 5);
  EXPECT_FALSE(w.health->invincible());
}

TEST(PlayerCollider, TheLastHitKillsTheHeroAndPlaysItsDeath) {
  HeroWorld w;
  Body body(w);
  w.Frames();
  w.health->HPChange(-4);
  int deathEvents = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&deathEvents};
  AddObserver(Handler::Of<&Counter::On>(&counter), Health::DeathEvent);
  TouchingMonster(w);
  w.Frames();
  RemoveObserver(Handler::Of<&Counter::On>(&counter), Health::DeathEvent);

  EXPECT_TRUE(w.health->isDead());
  EXPECT_EQ(deathEvents, 0);
  EXPECT_TRUE(body.collider->deathAnimPlayed());
  EXPECT_EQ(w.hero->disableMove.flips(), 1);  // the death's own; no knockback for the dead
  EXPECT_EQ(w.hero->disableAction.flips(), 1);
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &DisabledState::StaticType());

  // The body shrinks flat over 2 s; the dead hero no longer reacts to anything.
  w.Seconds(2.1);
  EXPECT_NEAR(body.collider->transform().localScale().y, 0, 1e-3f);
  const engine::Vec3 still = w.heroPosition();
  w.script().TouchDown(1, {200, 300}).Wait(1).TouchMove(1, {300, 300});
  w.Play();
  w.Seconds(0.5);
  EXPECT_EQ(w.heroPosition(), still);
}

TEST(PlayerCollider, AMonsterHitsAsOftenAsItsContactDamageAndTheDeadAreNotHitAgain) {
  struct Case {
    int hp;
    int damage;
    int hpAfter;
  };
  for (const Case c : {Case{5, 3, 2}, Case{2, 3, 0}, Case{4, 1, 3}}) {
    HeroWorld w;
    Body body(w);
    w.Frames();
    w.health->HPChange(c.hp - w.health->HP);
    engine::Transform* monster = TouchingMonster(w);
    monster->gameObject()->AddComponent<AIComponent>()->damageToPlayer = c.damage;
    w.Frames();
    EXPECT_EQ(w.health->HP, c.hpAfter) << c.hp << " HP, " << c.damage << " damage";
    EXPECT_EQ(body.collider->deathAnimPlayed(), c.hpAfter == 0);
  }
}

}  // namespace
}  // namespace corvel::Player::test
