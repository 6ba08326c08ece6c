/*
 * Sets up projectile tests in which real pooled bullets hit plain monsters under real physics, and
 * keeps a log of the outcome. A test takes monsters from the pooler, fires a recipe through the
 * factory, then runs frames; hits come back through the notification center into the log. The
 * world's constructor must finish its pool registrations before a monster or bullet can be taken.
 * Time scale and the pause flag are static state that outlives a world, so they are reset here.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/time.h"
#include "game/battle/pause_controller.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/ai/move_system_2d.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/projectiles/projectile_factory.h"
#include "game/combat/projectiles/projectile_recipe.h"
#include "game/core/any_ref.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "tests/support/content_scope.h"

namespace corvel::test {

// Records the projectiles' notifications in the order they arrive.
struct HitLog {
  struct Entry {
    bool kill = false;
    // Kept as a bare address for comparing with the expected sender; it is not dereferenced.
    const void* sender = nullptr;
    engine::GameObject* monster = nullptr;
  };
  HitLog() {
    AddObserver(Handler::Of<&HitLog::OnKill>(this), Projectile::KillEvent);
    AddObserver(Handler::Of<&HitLog::OnImpact>(this), Projectile::ImpactEvent);
  }
  ~HitLog() {
    // Names the same object, methods and events as the constructor, so that no notification
    // reaches a destroyed log.
    RemoveObserver(Handler::Of<&HitLog::OnKill>(this), Projectile::KillEvent);
    RemoveObserver(Handler::Of<&HitLog::OnImpact>(this), Projectile::ImpactEvent);
  }
  // The registered handlers hold this object's address, which a copy would not share.
  HitLog(const HitLog&) = delete;
  HitLog& operator=(const HitLog&) = delete;

  void OnKill(const AnyRef& sender, const AnyRef& e) {
    // A kill carries the collision, while an impact carries the monster's object itself, so the
    // two handlers unpack different types.
    const auto* contact = e.As<const engine::Collision2D>();
    entries.push_back({true, sender.identity(), contact ? contact->gameObject : nullptr});
    // Runs after the entry is stored and while the bullet is still handling the hit, so a callback
    // that raises `piercing` can keep it flying.
    if (onKill) onKill(sender);
  }
  void OnImpact(const AnyRef& sender, const AnyRef& e) {
    entries.push_back({false, sender.identity(), e.As<engine::GameObject>()});
  }
  int impacts() const {
    int n = 0;
    for (const Entry& entry : entries) n += entry.kill ? 0 : 1;
    return n;
  }
  int kills() const { return static_cast<int>(entries.size()) - impacts(); }

  std::vector<Entry> entries;
  std::function<void(const AnyRef& sender)> onKill;
};

// The game's real content in a headless world with physics, a pooler, the projectile factory
// and the movers' system. "Dummy" monsters stand still (no steering) on the monster layer.
struct CombatWorld {
  static constexpr const char* kMonsterTag = "Dummy";
  static constexpr float kMonsterRadius = 0.6f;

  CombatWorld() : world(engine::WorldConfig{.headless = true}) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Time::SetTimeScale(1);
    Core::PauseController::isPaused = false;
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    options.contentDir = CORVEL_CONTENT_DIR;
    engine::EngineSetup setup = engine::InstallEngine(world, options);
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;

    pooler = world.CreateObject("Pooler")->AddComponent<ObjectPooler>();
    factory = world.CreateObject("Factory")->AddComponent<ProjectileFactory>();
    world.CreateObject("Movers")->AddComponent<MoveSystem2D>();
    for (const char* tag :
         {"Sound", "RevolverBullet", "ShotgunPellet", "BulletImpact", "DamagePopup"}) {
      engine::GameObject* original = engine::Assets().Find<engine::GameObject>(tag);
      // A constructor cannot use ASSERT, so a missing template marks the test as failed and its
      // pool is skipped.
      EXPECT_NE(original, nullptr) << tag;
      if (original) pooler->AddObject(tag, original, -1, 99999, 0);
    }
    engine::GameObject* monster = world.CreateTemplateObject(kMonsterTag);
    monster->SetTag("Enemy");
    // Bullets react by layer: a monster moved to "Default" is flown through with no impact.
    monster->SetLayer(Layer("Monster"));
    auto* body = monster->AddComponent<engine::Rigidbody2D>();
    monster->AddComponent<engine::CircleCollider2D>()->SetRadius(kMonsterRadius);
    monster->AddComponent<MoveComponent2D>()->Rb = body;
    monster->AddComponent<Player::Health>()->SetMaxHP(100);
    pooler->AddObject(kMonsterTag, monster, -1, 99999, 0);
    Frames();
  }
  ~CombatWorld() { engine::Time::SetTimeScale(1); }
  CombatWorld(const CombatWorld&) = delete;
  CombatWorld& operator=(const CombatWorld&) = delete;

  int Layer(const char* name) { return world.layers().NameToLayer(name); }

  // A standing monster with `hp` hit points.
  Player::Health* Monster(engine::Vec2 at, int hp = 100, const char* tag = kMonsterTag) {
    engine::Transform* t = pooler->GetPooledObject(tag, {at.x, at.y, 0});
    if (!t) return nullptr;
    auto* health = t->gameObject()->GetComponent<Player::Health>();
    // Set on every take, since a pooled monster may return with the hit points of its last use.
    health->SetMaxHP(hp);
    return health;
  }

  static ProjectileRecipe Recipe(const char* tag = "RevolverBullet", float damage = 4,
                                 int piercing = 0, int bounce = 0, float knockback = 0) {
    ProjectileRecipe r;
    r.objectPoolTag = tag;
    r.damage = damage;
    // At 10 units a second a bullet covers 0.2 units per 1/50 s physics step; tests needing
    // another speed change the returned recipe.
    r.projectileSpeed = 10;
    r.size = 1;
    r.knockback = knockback;
    r.bounce = bounce;
    r.piercing = piercing;
    return r;
  }

  Projectile* Fire(const ProjectileRecipe& recipe, engine::Vec2 from, engine::Vec2 direction) {
    // Multiplier 1 leaves the recipe's damage unscaled, and false marks the shot as not secondary.
    return factory->SpawnProjectile(recipe, direction, {from.x, from.y, 0}, 1, false);
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) Frame(1.0f / 60.0f);
  }
  // One frame of `seconds`: a long one runs several physics steps before its frame work.
  void Frame(float seconds) {
    // Advanced first, so the frame is given the time at its end.
    now += seconds;
    world.RunFrame(seconds, now);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none: 0.3
  // s gives 18 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Before the world, so the world lets go of its assets first.
  test::ContentScope content;
  engine::World world;
  ObjectPooler* pooler = nullptr;
  ProjectileFactory* factory = nullptr;
  double now = 0;
};

}  // namespace corvel::test
