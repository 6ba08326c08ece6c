/*
 * Drives gems, hearts, chests, deals and the halo through a battle scene and checks what reaches
 * the hero: experience, health or a posted notification. Each test builds its own scene, so no
 * level, pool or flight carries over. The usual path is to take an object from its pool at a
 * chosen spot, advance frames until physics reports the contact, then read the hero, the object's
 * active flag and the post count. A used pooled object is switched off rather than destroyed, so
 * its pointer can still be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/object/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/upgrades/pickups/chest_pickup.h"
#include "game/upgrades/pickups/touch_pickups.h"
#include "game/upgrades/pickups/xp_pickup.h"
#include "tests/game/combat/effects/battle_scene_fixture.h"

namespace corvel::Pickups::test {
namespace {

using corvel::test::BattleScene;

// Counts the posts of one notification from any sender.
struct PostCounter {
  // The handler is bound to this object's address, so a counter must stay where it was built and
  // not be copied while registered.
  explicit PostCounter(std::string_view name) : name(name) {
    AddObserver(Handler::Of<&PostCounter::On>(this), name);
  }
  // Needs the same handler and name as the constructor to undo that registration. Tests declare
  // the counter after the scene, so it unregisters before the scene is torn down.
  ~PostCounter() { RemoveObserver(Handler::Of<&PostCounter::On>(this), name); }
  void On() { ++count; }
  // A view, not a copy: the text must outlive the counter, because the destructor still reads it.
  std::string_view name;
  int count = 0;
};

Player::PlayerXP& HeroXP(BattleScene& s) { return *s.hero->GetComponent<Player::PlayerXP>(); }
Player::Health& HeroHealth(BattleScene& s) { return *s.hero->GetComponent<Player::Health>(); }
// The child object whose circle collider is the pickup radius; it is separate from the hero's
// body, which is what opens a chest.
engine::GameObject& Pickupper(BattleScene& s) { return *s.Find("PlayerController/Pickupper"); }

// The level and xp are the hero's state after the pickup, not the gem's worth: the large gem ends
// at level 2 with 10 left over.
struct GemCase {
  const char* tag;
  int level;
  float xp;
};

class GemFlyIn : public ::testing::TestWithParam<GemCase> {};

TEST_P(GemFlyIn, AGemInsideThePickupRadiusFliesToTheHeroAndIsUsedUp) {
  const GemCase& c = GetParam();
  BattleScene s;
  PostCounter posts(XPPickup::XPPickupEvent);
  engine::GameObject* gem = s.Take(c.tag, {1.0f, 0.5f});
  ASSERT_NE(gem, nullptr);
  auto* pickup = gem->GetComponent<XPPickup>();
  auto* trail = gem->GetComponentInChildren<engine::TrailRenderer>(true);
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->enabled());

  // Long enough for the contact to begin and the flight to start, but not to finish, so the count
  // below shows that the notification is posted on arrival.
  s.Frames(3);
  ASSERT_TRUE(pickup->flying());
  EXPECT_TRUE(trail->enabled());
  EXPECT_EQ(posts.count, 0);

  s.Seconds(0.4);
  EXPECT_FALSE(gem->activeSelf()) << "used up and back in its pool";
  EXPECT_EQ(posts.count, 1);
  EXPECT_EQ(HeroXP(s).level, c.level);
  EXPECT_FLOAT_EQ(HeroXP(s).xp, c.xp);
}

// Level 1 needs more than 15.
INSTANTIATE_TEST_SUITE_P(Gems, GemFlyIn,
                         ::testing::Values(GemCase{"XPGemSmall", 1, 1},
                                           GemCase{"XPGemMedium", 1, 5},
                                           GemCase{"XPGemLarge", 2, 10}));

// A gem lying in the field rests on a plain frame most of the time and sparkles once a loop, and
// that costs no allocation.
TEST(GemGlint, EveryGemSparklesOnceALoopAndRestsInBetween) {
  for (const char* tag : {"XPGemSmall", "XPGemMedium", "XPGemLarge"}) {
    SCOPED_TRACE(tag);
    BattleScene s;
    engine::GameObject* gem = s.Take(tag, {8, 0});  // out of the pickup radius
    ASSERT_NE(gem, nullptr);
    auto* picture =
        gem->transform().Find("Sprite")->gameObject()->GetComponent<engine::SpriteRenderer>();
    s.Frames(2);
    int sparkles = 0, resting = 0, frames = 0;
    std::string_view last;
    // Opened after the gem is taken and has run two frames, so the cost of setting up is not
    // counted. Everything in the loop must stay free of allocations too, which is why names are
    // compared as views.
    engine::AllocationScope allocations;
    for (; frames < 156; ++frames) {  // 2.6 s: two loops of 1.3 s
      s.Frames();
      std::string_view name = picture->sprite.Get()->frames.at(picture->frame).name;
      // Counts only the change into a sparkle, so one held for several frames still counts once.
      if (name == "sparkle" && last != "sparkle") ++sparkles;
      if (name == "rest") ++resting;
      last = name;
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(sparkles, 2);
    EXPECT_GT(resting, frames / 2);
  }
}

TEST(Pickups, TheFlyInFollowsTheHeroWhileItMoves) {
  BattleScene s;
  engine::GameObject* gem = s.Take("XPGemSmall", {1.2f, 0.45f});
  s.Frames(3);
  ASSERT_TRUE(gem->GetComponent<XPPickup>()->flying());
  // Moves the hero after the flight has begun; the gem must still arrive within the same 0.4 s and
  // pay out.
  s.PlaceHero({-3, 0});
  s.Seconds(0.4);
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_FLOAT_EQ(HeroXP(s).xp, 1);
}

TEST(Pickups, AGemOutsideTheRadiusStaysWhereItLies) {
  BattleScene s;
  engine::GameObject* gem = s.Take("XPGemSmall", {6, 0});
  s.Seconds(1);
  EXPECT_TRUE(gem->activeSelf());
  EXPECT_FALSE(gem->GetComponent<XPPickup>()->flying());
  // Exact equality on purpose: even a slight pull towards the hero would fail.
  EXPECT_EQ(gem->transform().position().x, 6);
  EXPECT_FLOAT_EQ(HeroXP(s).xp, 0);
}

TEST(Pickups, EnteringTheRadiusAgainDuringTheFlyInStartsNoSecondOne) {
  BattleScene s;
  PostCounter posts(XPPickup::XPPickupEvent);
  engine::GameObject* gem = s.Take("XPGemMedium", {1.2f, 0.45f});
  s.Frames(3);
  ASSERT_TRUE(gem->GetComponent<XPPickup>()->flying());
  // Switching the radius off and on ends the contact and begins it afresh.
  auto* radius = Pickupper(s).GetComponent<engine::CircleCollider2D>();
  radius->SetEnabled(false);
  // The frame in between lets physics see the contact end; without it the radius could go off and
  // on unnoticed.
  s.Frames();
  radius->SetEnabled(true);
  s.Frames();
  s.Seconds(0.5);
  EXPECT_EQ(posts.count, 1);
  // One medium gem is worth 5, so a second payout would show here as well as in the count.
  EXPECT_FLOAT_EQ(HeroXP(s).xp, 5);
}

TEST(Pickups, AGemTakenAgainWhileItsFlyInRanStartsClean) {
  BattleScene s;
  engine::GameObject* gem = s.Take("XPGemSmall", {1.2f, 0.45f});
  s.Frames(3);
  ASSERT_TRUE(gem->GetComponent<XPPickup>()->flying());
  // The pool's visible cap hides the sprite of old gems.
  auto* sprite = gem->GetComponent<XPPickup>()->spt.Get();
  ASSERT_NE(sprite, nullptr);
  sprite->SetEnabled(false);
  // Returned in mid-flight with its sprite hidden, so both leftovers have to be cleared when it is
  // taken again.
  s.pooler->Release(&gem->transform());

  engine::GameObject* again = s.Take("XPGemSmall", {8, 8});
  ASSERT_EQ(again, gem) << "the last returned is the next taken";
  auto* pickup = again->GetComponent<XPPickup>();
  EXPECT_FALSE(pickup->flying());
  EXPECT_TRUE(sprite->enabled());
  EXPECT_FALSE(again->GetComponentInChildren<engine::TrailRenderer>(true)->enabled());
  // Longer than the 0.4 s in which other tests see a flight finish, so a surviving one would have
  // moved the gem or paid out.
  s.Seconds(0.5);
  const engine::Vec3 at = again->transform().position();
  EXPECT_EQ(at.x, 8) << "the old fly-in no longer drags it";
  EXPECT_EQ(at.y, 8);
  EXPECT_FLOAT_EQ(HeroXP(s).xp, 0);
}

TEST(Pickups, AHeartHealsTheHeroButNotAboveTheMaximum) {
  BattleScene s;
  Player::Health& health = HeroHealth(s);
  ASSERT_EQ(health.HP, health.maxHP());
  s.Take("Heart", {1, 0.5f});
  s.Seconds(0.5);
  EXPECT_EQ(health.HP, health.maxHP());

  // Two points down and one heart back leaves the maximum minus 1, so a heart restores a single
  // point.
  health.HPChange(-2);
  s.Take("Heart", {1, 0.5f});
  s.Seconds(0.5);
  EXPECT_EQ(health.HP, health.maxHP() - 1);
}

// The chest menu belongs to the battle; here nothing answers the notification, so the fountain
// runs straight on.
TEST(Pickups, AChestTouchedByTheHeroAnnouncesItselfOnceAndSpraysItsGems) {
  BattleScene s;
  PostCounter posts(ChestPickup::ChestPickupEvent);
  // Taken as a baseline, so that only gems added by the fountain are counted at the end.
  const int gemsBefore = s.pooler->GetPoolActiveCount("XPGemMedium");
  engine::GameObject* chest = s.Take("Chest", {1.5f, 0});
  auto* pickup = chest->GetComponent<ChestPickup>();
  auto* sprite = pickup->spriteRenderer.Get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite.Get(), pickup->chestClosed.Get());
  s.Frames(2);
  EXPECT_EQ(posts.count, 0) << "the pickup radius does not open it";

  s.PlaceHero({1.5f, -0.3f});
  s.Frames(2);
  EXPECT_EQ(posts.count, 1);
  EXPECT_TRUE(pickup->opening());
  // Touched again while the fountain runs.
  s.PlaceHero({0, 0});
  // A frame away from the chest ends the contact, so coming back is a new touch and not the old
  // one continuing.
  s.Frames();
  s.PlaceHero({1.5f, -0.3f});
  s.Frames();
  EXPECT_EQ(posts.count, 1);

  s.PlaceHero({-10, 0});  // away from the spray, so the gems stay to be counted
  s.Seconds(0.2);
  EXPECT_EQ(sprite->sprite.Get(), pickup->chestOpen.Get());
  s.Seconds(1);
  EXPECT_FALSE(chest->activeSelf()) << "back in its pool after the fountain";
  EXPECT_EQ(s.pooler->GetPoolActiveCount("XPGemMedium") - gemsBefore, pickup->amountOfXP);
}

TEST(Pickups, AnEmptyChestOpensAndIsReturnedAfterATenthOfASecond) {
  BattleScene s;
  engine::GameObject* chest = s.Take("Chest", {0, 0});
  chest->GetComponent<ChestPickup>()->amountOfXP = 0;
  s.Frames(2);  // the contact begins in the first physics step
  ASSERT_TRUE(chest->GetComponent<ChestPickup>()->opening());
  // Brackets the tenth of a second: the chest is still out after 0.05 s and gone after 0.2 s in
  // total.
  s.Seconds(0.05);
  EXPECT_TRUE(chest->activeSelf());
  s.Seconds(0.15);
  EXPECT_FALSE(chest->activeSelf());
}

TEST(Pickups, ADevilDealIsAnnouncedAndReturnedAndTheHaloDestroyed) {
  BattleScene s;
  PostCounter deals(DevilDealPickup::DevilDealPickupEvent);
  PostCounter halos(HaloPickup::HaloPickupEvent);
  engine::GameObject* deal = s.Take("DevilDeal", {0, 0.3f});
  s.Frames(2);
  EXPECT_EQ(deals.count, 1);
  EXPECT_FALSE(deal->activeSelf());

  const auto* haloTemplate = engine::Assets().Find<engine::GameObject>("HaloPickup");
  ASSERT_NE(haloTemplate, nullptr);
  // The halo comes from a template and not from a pool, so it is really destroyed. The Ref then
  // reads as null, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> halo =
      engine::Instantiate(*haloTemplate, nullptr, {0, 0.3f, 0}, 0);
  s.Frames(2);
  EXPECT_EQ(halos.count, 1);
  EXPECT_EQ(halo.Get(), nullptr);
}

// Every tag a monster drops is a pool of the battle, so no drop is silently lost.
TEST(Pickups, EveryMonsterDropIsAPoolOfTheBattle) {
  BattleScene s;
  for (const char* name : {"Husk", "Shade", "Wraith", "Brute", "Reliquary", "HollowKing",
                           "FrostWarden", "DrillSergeant"}) {
    const auto* monster = engine::Assets().Find<engine::GameObject>(name);
    ASSERT_NE(monster, nullptr) << name;
    const auto* health = monster->GetComponent<Player::Health>();
    ASSERT_NE(health, nullptr) << name;
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(health->DeathSpawnObj.empty()) << name;
    for (const std::string& tag : health->DeathSpawnObj) {
      EXPECT_NE(s.pooler->FindItem(tag), nullptr) << name << " drops " << tag;
    }
  }
}

TEST(Pickups, AMonsterKilledNearTheHeroDropsAGemThatRaisesTheLevel) {
  BattleScene s;
  const auto* husk = engine::Assets().Find<engine::GameObject>("Husk");
  ASSERT_NE(husk, nullptr);
  s.pooler->AddObject("Husk", const_cast<engine::GameObject*>(husk), -1, 99999, 0);
  Player::PlayerXP& xp = HeroXP(s);
  // The small gem adds 1, giving 15.5, which is just over the 15 that level 1 needs.
  xp.xp = 14.5f;  // one small gem from the next level
  engine::Transform* monster = s.pooler->GetPooledObject("Husk", {1.0f, 1.0f, 0});
  ASSERT_NE(monster, nullptr);
  auto* health = monster->gameObject()->GetComponent<Player::Health>();
  // Takes off the full maximum in one blow. No frame runs before the checks below, so the death,
  // the return to the pool and the drop must all happen inside this call.
  health->HPChange(-health->maxHP());
  EXPECT_FALSE(monster->gameObject()->activeSelf());
  EXPECT_EQ(s.pooler->GetPoolActiveCount("XPGemSmall"), 1);
  s.Seconds(0.5);
  EXPECT_EQ(s.pooler->GetPoolActiveCount("XPGemSmall"), 0);
  EXPECT_EQ(xp.level, 2);
}

}  // namespace
}  // namespace corvel::Pickups::test
