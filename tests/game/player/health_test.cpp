/*
 * Checks how hit points change and which reports follow, for the hero and for pooled monsters.
 * Tests drive a Health through HPChange, SetMaxHP or AutoKill and compare the result with what a
 * HealthLog collected. The two kinds die differently: the hero stays active and posts no
 * DeathEvent, while a monster goes back to its pool. Logs are opened after the setup changes, so
 * those do not appear in the expected lists.
 */
#include "game/player/health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "game/battle/gm_event.h"
#include "game/core/notification_center.h"
#include "game/player/hitless_detector.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::Player::test {
namespace {

// Records what a Health reports, and every "Health.DeathEvent" posted by anyone.
struct HealthLog {
  // The listeners are bound to this object's address, so a log must stay where it was built. The
  // two events that take lambdas use the address as the key for removal.
  explicit HealthLog(Health& h) : health(h) {
    h.onHealthChange.AddListener(IntEvent::Listener::Of<&HealthLog::OnHealth>(this));
    h.onHurt.AddListener(IntEvent::Listener::Of<&HealthLog::OnHurt>(this));
    h.onHeal.AddListener(IntEvent::Listener::Of<&HealthLog::OnHeal>(this));
    h.onDeath.AddListener(this, [this] { ++deaths; });
    h.onDamagePrevented.AddListener(this, [this] { ++prevented; });
    AddObserver(Handler::Of<&HealthLog::OnDeathEvent>(this), Health::DeathEvent);
  }
  // The Health and the notification centre both outlive the log, so each registration is undone
  // here with the same method and object. One left behind would call into a destroyed log.
  ~HealthLog() {
    health.onHealthChange.RemoveListener(IntEvent::Listener::Of<&HealthLog::OnHealth>(this));
    health.onHurt.RemoveListener(IntEvent::Listener::Of<&HealthLog::OnHurt>(this));
    health.onHeal.RemoveListener(IntEvent::Listener::Of<&HealthLog::OnHeal>(this));
    health.onDeath.RemoveListener(this);
    health.onDamagePrevented.RemoveListener(this);
    RemoveObserver(Handler::Of<&HealthLog::OnDeathEvent>(this), Health::DeathEvent);
  }
  void OnHealth(int hp) { changes.push_back(hp); }
  void OnHurt(int v) { hurts.push_back(v); }
  void OnHeal(int v) { heals.push_back(v); }
  void OnDeathEvent(const AnyRef& sender) {
    ++deathEvents;
    lastSender = sender.As<Health>();
  }

  Health& health;
  // changes holds the hit points after each change. hurts and heals hold the amounts asked for,
  // before clamping, and hurts stay negative.
  std::vector<int> changes, hurts, heals;
  int deaths = 0;
  int prevented = 0;
  int deathEvents = 0;
  Health* lastSender = nullptr;
};

TEST(Health, TheHeroTakesDamageAndHealingThroughHPChange) {
  HeroWorld w;
  Health& hero = *w.health;
  ASSERT_TRUE(hero.IsPlayer());
  ASSERT_EQ(hero.HP, 5);
  HealthLog log(hero);
  hero.HPChange(-2);
  hero.HPChange(+1);
  // 4 + 7 is cut to 5, yet the heal is reported as 7, not as the single point gained.
  hero.HPChange(+7);  // clamped to the maximum
  EXPECT_EQ(hero.HP, 5);
  EXPECT_EQ(log.changes, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(log.hurts, (std::vector<int>{-2}));
  EXPECT_EQ(log.heals, (std::vector<int>{1, 7}));
}

TEST(Health, TheHeroStaysTheHeroWhileItsControllerIsSwitchedOff) {
  HeroWorld w;
  Health& hero = *w.health;
  // This clears PlayerController::Instance, so being the hero must not depend on that pointer.
  // Otherwise the hero would die like a monster, counted and pooled.
  w.hero->SetEnabled(false);
  ASSERT_EQ(PlayerController::Instance, nullptr);
  EXPECT_TRUE(hero.IsPlayer());
  HealthLog log(hero);
  hero.HPChange(-2);
  EXPECT_EQ(log.hurts, (std::vector<int>{-2}));
  hero.HPChange(-10);
  // The end of the run, not a kill: the hero is neither counted nor pooled.
  EXPECT_EQ(log.deaths, 1);
  EXPECT_EQ(log.deathEvents, 0);
  EXPECT_TRUE(hero.gameObject()->activeSelf());
}

TEST(Health, BlockedDamageLeavesHitPointsAndTheirEventAlone) {
  HeroWorld w;
  Health& hero = *w.health;
  HealthLog log(hero);
  hero.isInvincible.Flip();
  hero.HPChange(-3);
  EXPECT_EQ(hero.HP, 5);
  EXPECT_EQ(log.prevented, 1);
  EXPECT_TRUE(log.changes.empty());
  hero.HPChange(+1);  // healing is not blocked
  // The heal at full health changes nothing, 5 + 1 being cut to 5, but the event is still raised.
  EXPECT_EQ(log.changes, (std::vector<int>{5}));
  hero.isInvincible.UnFlip();
  hero.HPChange(-3);
  EXPECT_EQ(hero.HP, 2);
}

TEST(Health, ThreeHitsOnTwoHitPointsKillOnceAndTheDeadAreNeitherHurtNorHealed) {
  HeroWorld w;
  Health& hero = *w.health;
  hero.HPChange(-3);
  HealthLog log(hero);
  for (int i = 0; i < 3; ++i) hero.HPChange(-1);
  EXPECT_EQ(hero.HP, 0);
  EXPECT_TRUE(hero.isDead());
  EXPECT_EQ(log.deaths, 1);
  // Two hit points take two hits, 2 to 1 to 0. The third finds the hero dead and reports nothing.
  EXPECT_EQ(log.changes, (std::vector<int>{1, 0}));
  hero.HPChange(+3);
  EXPECT_EQ(hero.HP, 0);
  EXPECT_TRUE(log.heals.empty());
  // The hero's death is the end of the run, not a kill.
  EXPECT_EQ(log.deathEvents, 0);
}

TEST(Health, TheMaximumHealsWhenRaisedClampsWhenLoweredAndKillsAtZero) {
  HeroWorld w;
  Health& hero = *w.health;
  hero.SetMaxHP(10);  // heals by 5
  hero.HPChange(-3);
  ASSERT_EQ(hero.HP, 7);
  HealthLog log(hero);
  // Raising the maximum heals by the difference, not up to the top: 7 + (12 - 10) = 9. Lowering it
  // to 5 cuts 9 to 5 without a death, and only 0 kills.
  hero.SetMaxHP(12);
  EXPECT_EQ(hero.HP, 9);
  hero.SetMaxHP(5);
  EXPECT_EQ(hero.HP, 5);
  EXPECT_EQ(log.deaths, 0);
  hero.SetMaxHP(0);
  EXPECT_EQ(hero.HP, 0);
  EXPECT_EQ(log.deaths, 1);
  EXPECT_EQ(log.changes, (std::vector<int>{9, 5, 0}));
}

TEST(Health, TheDebugToggleMakesTheHeroInvincibleUntilSomethingFlipsTheSwitch) {
  HeroWorld w;
  Health& hero = *w.health;
  w.Frames();  // the collider starts observing the debug toggle
  bool on = true;
  PostNotification(nullptr, Core::GMEvent::GM_Invincible, &on);
  hero.HPChange(-1);
  EXPECT_EQ(hero.HP, 5);
  // The toggle inverts how the switch reads, so this flip makes the hero vulnerable and the hit
  // lands: 5 - 1 = 4. Code that flips the switch for protection gets the opposite while the toggle
  // is on.
  hero.isInvincible.Flip();  // reads inverted while the toggle is on
  hero.HPChange(-1);
  EXPECT_EQ(hero.HP, 4);
  hero.isInvincible.UnFlip();
  on = false;
  PostNotification(nullptr, Core::GMEvent::GM_Invincible, &on);
  hero.HPChange(-1);
  EXPECT_EQ(hero.HP, 3);
}

TEST(Health, AMonsterKilledByDamageCountsReturnsToItsPoolAndLeavesItsDrops) {
  HeroWorld w;
  engine::GameObject* gem = w.world.CreateTemplateObject("TestGem");
  w.pooler->AddObject("TestGem", gem, -1, 99999, 0);
  engine::Transform* monster = w.SpawnMonster({4, 2});
  Health& health = *monster->gameObject()->GetComponent<Health>();
  // The same tag twice means two gems, since each entry spawns its own drop.
  health.DeathSpawnObj = {"TestGem", "TestGem"};
  health.SetMaxHP(3);
  HealthLog log(health);
  health.HPChange(-2);
  EXPECT_TRUE(log.hurts.empty());  // only the hero reports hurts
  health.HPChange(-5);
  EXPECT_EQ(log.deathEvents, 1);
  EXPECT_EQ(log.lastSender, &health);
  // A monster killed by damage posts DeathEvent but does not raise onDeath. AutoKill does raise
  // it, as the next test shows.
  EXPECT_EQ(log.deaths, 0);
  EXPECT_FALSE(monster->gameObject()->activeSelf());
  EXPECT_EQ(w.pooler->GetPoolActiveCount(HeroWorld::kMonsterTag), 0);
  EXPECT_EQ(w.pooler->GetPoolActiveCount("TestGem"), 2);
  EXPECT_EQ(w.pooler->PoolMap().Find("TestGem")->ActiveList()[0].item->position(),
            engine::Vec3(4, 2, 0));
}

TEST(Health, AutoKillTakesAMonsterOutOfPlayWithoutDrops) {
  for (bool notify : {true, false}) {
    HeroWorld w;
    engine::Transform* monster = w.SpawnMonster({2, 0});
    Health& health = *monster->gameObject()->GetComponent<Health>();
    // The drop is the monster's own tag, so a drop spawned by mistake would leave an active count
    // of 1 where 0 is expected below.
    health.DeathSpawnObj = {HeroWorld::kMonsterTag};
    health.SetMaxHP(4);
    HealthLog log(health);
    health.AutoKill(notify);
    SCOPED_TRACE(notify ? "notify" : "silent");
    EXPECT_EQ(health.HP, 0);
    EXPECT_EQ(log.deaths, 1);
    // The argument decides only whether DeathEvent is posted; onDeath is raised once either way.
    EXPECT_EQ(log.deathEvents, notify ? 1 : 0);
    // Back in its pool: no longer alive for spawners, aiming or steering.
    EXPECT_FALSE(monster->gameObject()->activeSelf());
    EXPECT_EQ(w.pooler->GetPoolActiveCount(HeroWorld::kMonsterTag), 0);
    EXPECT_EQ(w.pooler->GetNearEnmey(w.hero->transform()), nullptr);
    health.AutoKill(notify);  // the dead stay dead, once
    EXPECT_EQ(log.deaths, 1);
    // Taken again, it comes back whole.
    engine::Transform* again = w.SpawnMonster({1, 1});
    EXPECT_EQ(again, monster);
    // The pool hands back the same object, and its hit points return to the maximum of 4 set
    // above, not to the 0 it died with.
    EXPECT_EQ(health.HP, 4);
  }
}

TEST(Health, GivingUpKillsTheHeroWithoutCountingAKill) {
  HeroWorld w;
  w.Frames();
  HealthLog log(*w.health);
  w.health->AutoKill(false);
  EXPECT_EQ(log.deaths, 1);
  EXPECT_EQ(log.deathEvents, 0);
  EXPECT_TRUE(w.health->isDead());
  // Unlike a monster, the hero is not released to a pool by AutoKill, so its object stays active.
  EXPECT_TRUE(w.hero->gameObject()->activeSelf());
  // The death disables the hero.
  EXPECT_EQ(w.hero->disableAction.flips(), 1);
  EXPECT_EQ(w.hero->disableMove.flips(), 1);
}

TEST(HitlessDetector, TheFirstHurtAfterTheStartEndsAHitlessRun) {
  HeroWorld w;
  auto* detector = w.world.CreateObject("Hitless")->AddComponent<HitlessDetector>();
  detector->playerHealth = w.health;
  w.Frames(2);
  EXPECT_TRUE(detector->hitless);
  // Neither a heal nor a blocked hit may end the run, so both come before the hit that does.
  w.health->HPChange(+1);
  w.health->isInvincible.Flip();
  w.health->HPChange(-1);  // blocked: not a hurt
  EXPECT_TRUE(detector->hitless);
  w.health->isInvincible.UnFlip();
  w.health->HPChange(-1);
  EXPECT_FALSE(detector->hitless);
}

}  // namespace
}  // namespace corvel::Player::test
