#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/input/scripted_input.h"
#include "engine/object/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/combat/projectiles/projectile.h"
#include "game/core/any_ref.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/player/gun_fixture.h"

namespace corvel::Player::test {
namespace {

// The rounds the gun fires, where each left from, and the monsters the first one struck before
// the second was fired (a pooled round may fly again as a later shot).
struct RoundLog {
  struct Round {
    const Projectile* round;
    engine::Vec2 from;
  };

  RoundLog() {
    AddObserver(Handler::Of<&RoundLog::OnShot>(this), Shooter::BulletShotEvent);
    AddObserver(Handler::Of<&RoundLog::OnImpact>(this), Projectile::ImpactEvent);
  }
  ~RoundLog() {
    RemoveObserver(Handler::Of<&RoundLog::OnShot>(this), Shooter::BulletShotEvent);
    RemoveObserver(Handler::Of<&RoundLog::OnImpact>(this), Projectile::ImpactEvent);
  }
  RoundLog(const RoundLog&) = delete;
  RoundLog& operator=(const RoundLog&) = delete;

  void OnShot(const AnyRef&, const AnyRef& e) {
    if (const auto* p = e.As<Projectile>()) rounds.push_back({p, p->transform().position().xy()});
  }
  void OnImpact(const AnyRef& sender, const AnyRef& e) {
    if (rounds.size() == 1 && sender.As<Projectile>() == rounds.front().round) {
      firstRoundStruck.push_back(e.As<engine::GameObject>());
    }
  }
  bool FirstRoundStruck(const engine::GameObject* monster) const {
    return std::find(firstRoundStruck.begin(), firstRoundStruck.end(), monster) !=
           firstRoundStruck.end();
  }

  std::vector<Round> rounds;
  std::vector<const engine::GameObject*> firstRoundStruck;
};

// In the real battle a finger resting on the shoot joystick self-aims the revolver at a Husk; its
// first round must strike it wherever it stands, though the barrel sits above the hero's feet.
TEST(SelfAim, TheRevolversFirstRoundStrikesTheNearestHuskLevelOrAtAnAngle) {
  const engine::Vec2 offsets[] = {
      {3, 0},        // level, to the right
      {-3, 0},       // level, to the left: the gun is mirrored
      {6, 0},        // level and farther
      {2.5f, 1.5f},  // above, at an angle
      {-2, -2.5f},   // below on the left
  };
  for (const engine::Vec2 offset : offsets) {
    SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
    Core::test::ContentScope content;
    Core::test::BattleWorld battle;
    battle.StartCombat();
    PlayerController* hero = PlayerController::Instance;
    ASSERT_NE(hero, nullptr);
    Gun* gun = hero->gun.Get();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->gunData(), nullptr);
    ASSERT_EQ(gun->gunData()->name(), "RevolverData");
    const engine::Vec3 at = hero->transform().position() + engine::Vec3{offset.x, offset.y, 0};
    engine::Transform* husk = ObjectPooler::SharedInstance->GetPooledObject("Husk", at);
    ASSERT_NE(husk, nullptr);

    RoundLog log;
    battle.script().TouchDown(1, {1000, 300});  // held on its centre: the self-aim
    battle.Play();
    for (int frame = 0; frame < 60 && log.rounds.size() < 2; ++frame) battle.Frames();
    ASSERT_FALSE(log.rounds.empty());
    EXPECT_TRUE(log.FirstRoundStruck(husk->gameObject()));
  }
}

// Every gun of the content, self-aimed, fires its first volley at a monster on the line from its
// barrels' mean position through the monster's collider centre, whichever way it is turned.
TEST(SelfAim, EveryGunsFirstVolleyLeavesItsBarrelsOnALineThroughTheMonster) {
  struct Case {
    engine::Vec2 at;  // from the hero's feet
    engine::Vec2 colliderOffset;
    float within;
  };
  // Just right of straight below, the turn that would lay the line on the monster flips the model
  // the other way, so the line of the pivot is kept: off by the barrels' height, less than the
  // smallest monster's radius (a Shade's 0.25).
  constexpr float kBelowTolerance = 0.25f;
  constexpr float kExact = 1e-3f;
  const Case cases[] = {
      {{3, 0}, {}, kExact},
      {{-3, 0}, {}, kExact},
      {{0, 3}, {}, kExact},
      {{2, -2}, {}, kExact},
      {{-1.5f, 2.5f}, {}, kExact},
      {{1, 0.3f}, {}, kExact},
      {{-4, 0}, {0, 0.5f}, kExact},  // struck at its collider, above its feet
      {{0.05f, -3}, {}, kBelowTolerance},
  };
  GunWorld w;
  int guns = 0;
  for (const std::string& name : engine::Assets().Names<engine::DataAsset>()) {
    GunData* data = w.Data(name.c_str());
    if (!data) continue;
    ++guns;
    w.gun->LoadGun(data);
    w.Frames();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << name << " at " << c.at.x << ", " << c.at.y);
      const engine::Vec2 feet = w.heroPosition().xy();
      engine::Transform* monster = w.SpawnMonster(feet + c.at);
      ASSERT_NE(monster, nullptr);
      monster->gameObject()->GetComponent<engine::CircleCollider2D>()->SetOffset(c.colliderOffset);
      const engine::Vec2 target = feet + c.at + c.colliderOffset;

      RoundLog log;
      w.gun->StartShooting();
      w.Frames();
      w.gun->StopShooting();
      ASSERT_FALSE(log.rounds.empty());
      engine::Vec2 from;
      for (const RoundLog::Round& r : log.rounds) from += r.from;
      from = from / static_cast<float>(log.rounds.size());
      const engine::Vec2 aim = w.shootJoystick->Dir().Normalized();
      EXPECT_LT(std::fabs(engine::Vec2::Cross(aim, target - from)), c.within);
      EXPECT_GT(engine::Vec2::Dot(aim, target - from), 0);  // ahead, not behind

      w.pooler->Release(monster);
      for (int frame = 0; frame < 120 && !w.gun->shotReady(); ++frame) w.Frames();
    }
  }
  EXPECT_GE(guns, 7);
}

}  // namespace
}  // namespace corvel::Player::test
