#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "game/combat/ai/ai_component.h"
#include "game/combat/spawning/difficulty_modifier.h"
#include "game/core/tag_layer_util.h"
#include "game/player/health.h"
#include "game/upgrades/powerups/powerup.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::Core::test {
namespace {

// The light a monster at `offset` from the hero stands in.
float LightBesideHero(BattleWorld& battle, engine::Vec2 offset) {
  engine::Vec3 hero = battle.controller()->player->transform().position();
  return battle.render->FogLightAt({hero.x + offset.x, hero.y + offset.y});
}

float HeroVisionRadius(BattleWorld& battle) {
  return battle.controller()->playerFogRevealer->GetComponent<engine::FogRevealer>()->worldRadius();
}

// The speed bonus at the hardest Darkness, where each level's change adds to those below it.
template <class Modifier>
float HardestSpeedBonus() {
  float bonus = 0;
  for (const std::string& name : engine::Assets().Names<engine::DataAsset>()) {
    auto* asset = engine::Assets().Find<engine::DataAsset>(name);
    if (asset->GetType().IsA(Modifier::StaticType())) {
      bonus += static_cast<Modifier*>(asset)->additionalSpeedPercent;
    }
  }
  return bonus;
}

// Half lit is where a monster on the fog's hidden layers reads clearly enough to react to.
constexpr float kSeen = 0.5f;
constexpr float kWarningSeconds = 1.5f;

// At every Darkness level: the monsters as fast as the hardest level's bonus makes them.
TEST(HeroVision, EveryChaserThatHidesInTheFogIsSeenASecondAndAHalfBeforeItReachesTheHero) {
  BattleWorld battle;
  battle.StartCombat();
  auto* fog = battle.world.FindFirstOfType<engine::FogOfWar>();
  ASSERT_NE(fog, nullptr);
  engine::GameObject* body = battle.Find("PlayerController/Body");
  ASSERT_NE(body, nullptr);
  float heroRadius = body->GetComponent<engine::CircleCollider2D>()->radius();

  const float smallBonus = HardestSpeedBonus<SmallEnemySpeedModifier>();
  const float eliteBonus = HardestSpeedBonus<EliteSpeedModifier>();
  EXPECT_GT(smallBonus, 0);

  std::vector<std::string> chasers;
  for (const std::string& name : engine::Assets().Names<engine::GameObject>()) {
    engine::GameObject* monster = engine::Assets().Find<engine::GameObject>(name);
    auto* ai = monster->GetComponent<AIComponent>();
    if (!ai || ai->specialSO || ai->baseMaxMoveSpeed <= 0) continue;
    if (!(fog->hiddenMask() & engine::LayerTable::MaskOf(monster->layer()))) continue;
    chasers.push_back(name);
    bool elite = monster->tag() == TagLayerUtil::EnemyChampion;
    float speed = ai->baseMaxMoveSpeed * (1 + (elite ? eliteBonus : smallBonus));
    // It touches the hero once the centres are its radius and the hero's apart.
    float reach = speed * kWarningSeconds +
                  monster->GetComponent<engine::CircleCollider2D>()->radius() + heroRadius;
    for (int i = 0; i < 8; ++i) {
      float angle = i * engine::kPi / 4;
      engine::Vec2 from{reach * std::cos(angle), reach * std::sin(angle)};
      EXPECT_GE(LightBesideHero(battle, from), kSeen)
          << name << " at " << reach << " units, speed " << speed;
    }
  }
  EXPECT_NE(std::find(chasers.begin(), chasers.end(), "Husk"), chasers.end());
  EXPECT_NE(std::find(chasers.begin(), chasers.end(), "Wraith"), chasers.end());

  // It is still a fog of war: at the top and bottom of the view a monster stays hidden.
  auto* camera = battle.Find("CameraRig")->GetComponent<engine::Camera>();
  float edge = camera->visibleHalfHeight();
  EXPECT_EQ(LightBesideHero(battle, {0, edge}), 0);
  EXPECT_EQ(LightBesideHero(battle, {0, -edge}), 0);
}

TEST(HeroVision, VisionPowerupsWidenAndNarrowTheLightAndDeathShrinksIt) {
  struct Case {
    const char* powerup;
    float scale;
  };
  for (Case c : {Case{"FarSight", 1.2f}, Case{"HollowVow", 0.8f}}) {
    SCOPED_TRACE(c.powerup);
    BattleWorld battle;
    battle.StartCombat();
    float before = HeroVisionRadius(battle);
    // Just inside the old rim and just outside it.
    float inside = LightBesideHero(battle, {before * 0.95f, 0});
    EXPECT_GT(inside, 0);
    EXPECT_EQ(LightBesideHero(battle, {before * 1.05f, 0}), 0);

    auto* powerup = static_cast<Powerup*>(engine::Assets().Find<engine::DataAsset>(c.powerup));
    ASSERT_NE(powerup, nullptr);
    powerup->ApplyAndNotify(*battle.controller()->player.Get());
    battle.Frames();
    EXPECT_NEAR(HeroVisionRadius(battle), before * c.scale, 1e-3f);
    if (c.scale > 1) {
      EXPECT_GT(LightBesideHero(battle, {before * 0.95f, 0}), inside);
      EXPECT_GT(LightBesideHero(battle, {before * 1.05f, 0}), 0);
    } else {
      EXPECT_LT(LightBesideHero(battle, {before * 0.7f, 0}), engine::FogLight(0.7f));
      EXPECT_EQ(LightBesideHero(battle, {before * 0.85f, 0}), 0);
    }

    battle.controller()->playerHealth->HPChange(-1000);
    ASSERT_EQ(battle.state(), "PlayerDeadState");
    // The death scene shrinks the light around the hero to below seven tenths of its size.
    battle.Seconds(3);
    EXPECT_LE(HeroVisionRadius(battle), before * c.scale * 0.7f);
    EXPECT_EQ(LightBesideHero(battle, {before * c.scale * 0.7f, 0}), 0);
  }
}

}  // namespace
}  // namespace corvel::Core::test
