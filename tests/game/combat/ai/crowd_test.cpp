#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/ai/ai_component.h"
#include "game/combat/ai/ai_controller.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::Core::test {
namespace {

// The battle scene as the game plays it, with a ring of real Husks around the standing hero.
TEST(MonsterCrowd, HusksCloseInOnTheHeroKeepTheirDistanceAndHurtIt) {
  BattleWorld w;
  w.StartCombat();
  Player::PlayerController* hero = Player::PlayerController::Instance;
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(AIController::SharedInstance, nullptr);
  const engine::Vec2 center = hero->transform().position().xy();
  const engine::GameObject* original = engine::Assets().Find<engine::GameObject>("Husk");
  ASSERT_NE(original, nullptr);
  constexpr int kCount = 24;
  constexpr float kStart = 6;
  std::vector<AIComponent*> husks;
  for (int i = 0; i < kCount; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kCount;
    const engine::Vec2 at = center + engine::Vec2{std::cos(a), std::sin(a)} * kStart;
    engine::GameObject* go = engine::Instantiate(*original, nullptr, {at.x, at.y, 0}, 0);
    husks.push_back(go->GetComponent<AIComponent>());
  }
  Player::Health* health = hero->playerHealth.Get();
  // Unhurt at first, so no knockback moves the hero about.
  health->isInvincible.Flip();
  w.Seconds(6);

  std::vector<float> distances;
  float closest = 1e9f;
  for (size_t i = 0; i < husks.size(); ++i) {
    ASSERT_TRUE(husks[i]->IsInit());
    const engine::Vec2 p = husks[i]->transform().position().xy();
    distances.push_back((p - center).Magnitude());
    for (size_t j = i + 1; j < husks.size(); ++j) {
      closest = std::min(closest, (p - husks[j]->transform().position().xy()).Magnitude());
    }
  }
  std::sort(distances.begin(), distances.end());
  EXPECT_LT(distances.back(), kStart - 1.5f);  // every one came nearer
  EXPECT_LT(distances[kCount / 2], 2.5f);      // most crowd round the hero
  EXPECT_GT(closest, 0.45f);                   // bodies of radius 0.3: none piled on another

  const int hp = health->HP;
  health->isInvincible.UnFlip();
  w.Seconds(1);
  EXPECT_LT(health->HP, hp);
}

// Every monster template flashes when hurt and goes back to its pool when killed.
TEST(MonsterCrowd, MonstersFlashWhenHurtAndReturnToTheirPoolWhenKilled) {
  BattleWorld w;
  w.StartCombat();
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  ASSERT_NE(pooler, nullptr);
  for (const char* name : {"Husk", "Shade", "Wraith", "Brute", "Reliquary"}) {
    engine::Transform* t = pooler->GetPooledObject(name, {4, 4, 0});
    ASSERT_NE(t, nullptr) << name;
    auto* health = t->gameObject()->GetComponent<Player::Health>();
    auto* sprite = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(health && sprite) << name;
    const engine::Material* normal = sprite->sharedMaterial();
    health->HPChange(-1);
    EXPECT_NE(sprite->sharedMaterial(), normal) << name;
    w.Seconds(0.3);
    EXPECT_EQ(sprite->sharedMaterial(), normal) << name;
    // The map's spawning goes on meanwhile, so the count is taken right before the kill.
    const int active = pooler->GetPoolActiveCount(name);
    health->HPChange(-health->HP);
    EXPECT_FALSE(t->gameObject()->activeSelf()) << name;
    EXPECT_EQ(pooler->GetPoolActiveCount(name), active - 1) << name;
  }
}

}  // namespace
}  // namespace corvel::Core::test
