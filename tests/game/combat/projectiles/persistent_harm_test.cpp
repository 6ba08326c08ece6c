#include "game/combat/projectiles/persistent_harm.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"

namespace corvel::test {
namespace {

// A burning patch of radius 1 at the origin: 3 damage every 0.5 s.
PersistentHarm* Patch(CombatWorld& w, bool triggerOnHit = false) {
  engine::GameObject* go = w.world.CreateObject("Patch");
  go->SetLayer(w.Layer("Bullet"));
  auto* area = go->AddComponent<engine::CircleCollider2D>();
  area->SetRadius(1);
  area->SetIsTrigger(true);
  auto* harm = go->AddComponent<PersistentHarm>();
  harm->damageAmount = 3;
  harm->secondsPerTick = 0.5f;
  harm->triggerOnHit = triggerOnHit;
  return harm;
}

TEST(PersistentHarm, HurtsEverythingInsideOncePerTickAndKeepsTheRemainderOfALongFrame) {
  CombatWorld w;
  HitLog log;
  PersistentHarm* harm = Patch(w, true);
  Player::Health* a = w.Monster({0.5f, 0});
  Player::Health* b = w.Monster({-0.5f, 0.5f});
  Player::Health* outside = w.Monster({4, 0});
  w.Frames(2);
  ASSERT_EQ(harm->targetCount(), 2);
  w.Seconds(1);  // two ticks
  EXPECT_EQ(a->HP, 94);
  EXPECT_EQ(b->HP, 94);
  EXPECT_EQ(outside->HP, 100);
  EXPECT_EQ(log.impacts(), 4);
  EXPECT_EQ(log.entries.back().sender, static_cast<const void*>(harm));

  // One long frame is one tick; what is left over comes due in the next short frame.
  engine::Time::SetTimeScale(72);  // a frame of 1.2 s
  w.Frames();
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(a->HP, 91);
  w.Frames();
  EXPECT_EQ(a->HP, 88);
}

TEST(PersistentHarm, ForgetsTargetsWhenSwitchedOffAndNeverHurtsThemWhereverTheyAreNextUsed) {
  CombatWorld w;
  PersistentHarm* harm = Patch(w);
  Player::Health* monster = w.Monster({0.5f, 0});
  w.Frames(2);
  ASSERT_EQ(harm->targetCount(), 1);
  // The patch goes away and comes back elsewhere: the monster it had is not inside any more.
  harm->gameObject()->SetActive(false);
  harm->transform().SetPosition({20, 0, 0});
  harm->gameObject()->SetActive(true);
  w.Seconds(1);
  EXPECT_EQ(harm->targetCount(), 0);
  EXPECT_EQ(monster->HP, 100);

  // A target pooled while inside and taken again far away is not hurt either.
  harm->transform().SetPosition({0, 0, 0});
  w.Frames(2);
  ASSERT_EQ(harm->targetCount(), 1);
  w.pooler->Release(&monster->transform());
  Player::Health* again = w.Monster({30, 0});
  ASSERT_EQ(again, monster);
  w.Seconds(1);
  EXPECT_EQ(again->HP, 100);
}

}  // namespace
}  // namespace corvel::test
