/*
 * Builds a hero world whose gun can really fire, and a log of what it fires. GunWorld adds a
 * projectile factory and a mover system to the hero world, looks up the hero's gun and ammo, then
 * runs frames before the test body starts. ShotLog subscribes when constructed and unsubscribes
 * when destroyed, so it has to be declared after the world whose gun it watches.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "game/combat/ai/move_system_2d.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/projectiles/projectile_factory.h"
#include "game/core/any_ref.h"
#include "game/core/notification_center.h"
#include "game/player/ammo.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/shooter.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::Player::test {

// Collects the projectiles the shooters fire, and counts the gun's shot events.
struct ShotLog {
  explicit ShotLog(Gun* gun) : gun_(gun) {
    // Bullets arrive through the notification center from whichever shooter posts them, while
    // shotEvents counts only the volleys of gun_.
    AddObserver(Handler::Of<&ShotLog::OnBullet>(this), Shooter::BulletShotEvent);
    gun_->OnShoot.AddListener(this, [this] { ++shotEvents; });
  }
  ~ShotLog() {
    RemoveObserver(Handler::Of<&ShotLog::OnBullet>(this), Shooter::BulletShotEvent);
    gun_->OnShoot.RemoveListener(this);
  }
  // The subscriptions are keyed by this address, so a copy would not be subscribed itself.
  ShotLog(const ShotLog&) = delete;
  ShotLog& operator=(const ShotLog&) = delete;

  void OnBullet(const AnyRef&, const AnyRef& e) {
    if (auto* p = e.As<Projectile>()) bullets.push_back(p);
  }

  std::vector<Projectile*> bullets;
  int shotEvents = 0;

 private:
  Gun* gun_;
};

// The hero of HeroWorld with its gun (the default revolver), plus the projectile factory and the
// movers' system, so its shots fly.
struct GunWorld : HeroWorld {
  static constexpr engine::Vec2 kShootSide{1000, 300};

  explicit GunWorld(HeroOptions options = {}) : HeroWorld(options) {
    world.CreateObject("Factory")->AddComponent<ProjectileFactory>();
    world.CreateObject("Movers")->AddComponent<MoveSystem2D>();
    gun = hero->gun.Get();
    ammo = hero->ammo.Get();
    EXPECT_NE(gun, nullptr);
    EXPECT_NE(ammo, nullptr);
    Frames();
  }

  GunData* Data(const char* name) {
    auto* data = engine::Assets().Find<engine::DataAsset>(name);
    // The null check has to come first, and the type check is what makes the static_cast valid. A
    // missing asset and one of another type both give null.
    return data && data->GetType().IsA(GunData::StaticType()) ? static_cast<GunData*>(data)
                                                              : nullptr;
  }
  // A gun data of our own, owned by the test.
  GunData* MakeData() {
    // Each GunData has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    owned.push_back(std::make_unique<GunData>());
    return owned.back().get();
  }

  std::string_view state() const {
    State* s = hero->CurrentState();
    return s ? s->GetType().name : std::string_view();
  }
  void TouchShootSide() {
    script().TouchDown(1, kShootSide);
    Play();
    Frames();
  }
  void LiftFinger() {
    // The same finger id as in TouchShootSide. A test that needs a second finger has to use
    // another id.
    script().TouchUp(1);
    Play();
  }

  Gun* gun = nullptr;
  Ammo* ammo = nullptr;
  std::vector<std::unique_ptr<GunData>> owned;
};

}  // namespace corvel::Player::test
