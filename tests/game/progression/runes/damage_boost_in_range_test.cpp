/*
 * Checks that hits on targets inside a trigger area do more damage, and that the boost ends when a
 * target moves out, dies inside or the area is switched off. A test builds a BoostScene, takes
 * husks from the pool and runs frames so that the area notices them. It then compares
 * targetsInRange with the hit points that a hit of 10 takes away.
 */
#include "game/progression/runes/damage_boost_in_range.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/player/health.h"
#include "tests/game/combat/effects/battle_scene_fixture.h"

namespace corvel::test {
namespace {

// A boost area of radius 1, far from the hero, and husks of 1000 hit points taken from the pool.
struct BoostScene : BattleScene {
  BoostScene() {
    engine::GameObject* go = world.CreateObject("BoostArea");
    go->SetLayer(world.layers().NameToLayer("Bullet"));
    go->transform().SetPosition({kArea.x, kArea.y, 0});
    auto* area = go->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(1);
    area->SetIsTrigger(true);
    boost = go->AddComponent<DamageBoostInRange>();
    // A share added to the damage: 10 * (1 + 0.5) = 15.
    boost->damageBoost = 0.5f;
  }
  Player::Health* Husk(engine::Vec2 at) {
    engine::GameObject* husk = Take("Husk", at);
    EXPECT_NE(husk, nullptr);
    auto* health = husk->GetComponent<Player::Health>();
    health->SetMaxHP(1000);
    health->HP = 1000;
    return health;
  }
  // The damage a hit of 10 does.
  static int Hit(Player::Health& target) {
    const int before = target.HP;
    target.HPChange(-10);
    return before - target.HP;
  }

  static constexpr engine::Vec2 kArea{12, 0};
  DamageBoostInRange* boost = nullptr;
};

TEST(DamageBoostInRange, MonstersInsideTakeMoreDamageAndLoseTheBoostWhenTheyLeave) {
  BoostScene s;
  Player::Health* inside = s.Husk(BoostScene::kArea + engine::Vec2{0.3f, 0});
  Player::Health* outside = s.Husk(BoostScene::kArea + engine::Vec2{8, 0});
  s.Frames(2);
  ASSERT_EQ(s.boost->targetsInRange.size(), 1u);
  EXPECT_EQ(BoostScene::Hit(*inside), 15);
  EXPECT_EQ(BoostScene::Hit(*outside), 10);
  // From x = 12.3 to x = 4, which is 8 away from the centre of an area of radius 1.
  inside->transform().SetPosition({BoostScene::kArea.x - 8, 0, 0});
  s.Frames(2);
  EXPECT_TRUE(s.boost->targetsInRange.empty());
  EXPECT_EQ(BoostScene::Hit(*inside), 10);
}

TEST(DamageBoostInRange, AMonsterSwitchedOffInsideIsDroppedAndUnboostedWhereverItIsNextTaken) {
  BoostScene s;
  Player::Health* husk = s.Husk(BoostScene::kArea);
  s.Frames(2);
  ASSERT_EQ(s.boost->targetsInRange.size(), 1u);
  husk->HPChange(-100000);  // dies and goes back to its pool inside the area
  s.Frames();
  EXPECT_TRUE(s.boost->targetsInRange.empty());
  // The pool may hand back the same object, so a boost left on it would make this hit 15.
  Player::Health* again = s.Husk(BoostScene::kArea + engine::Vec2{-20, 0});
  EXPECT_EQ(BoostScene::Hit(*again), 10);
}

TEST(DamageBoostInRange, SwitchedOffItStopsBoosting) {
  BoostScene s;
  Player::Health* husk = s.Husk(BoostScene::kArea);
  s.Frames(2);
  // No frame runs before the checks, so the switch-off itself must empty the list and unboost a
  // husk still standing inside.
  s.boost->gameObject()->SetActive(false);
  EXPECT_TRUE(s.boost->targetsInRange.empty());
  EXPECT_EQ(BoostScene::Hit(*husk), 10);
}

}  // namespace
}  // namespace corvel::test
