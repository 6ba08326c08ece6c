#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/time.h"
#include "game/battle/pause_controller.h"
#include "game/combat/ai/ai_component.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "tests/support/content_scope.h"

namespace corvel::test {

// The numbers of a test monster.
struct MonsterNumbers {
  int maxHP = 1;
  float speed = 2;
  float acceleration = 4;
  float specialCooldown = 0;
};

// The real engine and content, headless, with a pooler, a hero standing at kHero and an object
// for the spawners. Monster templates are made by the tests so each shows its numbers plainly.
struct SpawningWorld {
  static constexpr engine::Vec3 kHero{3, -2, 1};

  SpawningWorld() : world(engine::WorldConfig{.headless = true}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Time::SetTimeScale(1);
    Core::PauseController::isPaused = false;
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    engine::EngineSetup setup = engine::InstallEngine(world, options);
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;
    pooler = world.CreateObject("Pooler")->AddComponent<ObjectPooler>();
    hero = world.CreateObject("Hero");
    hero->transform().SetPosition(kHero);
  }
  ~SpawningWorld() { engine::Time::SetTimeScale(1); }
  SpawningWorld(const SpawningWorld&) = delete;
  SpawningWorld& operator=(const SpawningWorld&) = delete;

  // A monster template with Health, a mover and steering numbers, pooled under its name.
  engine::GameObject* MonsterTemplate(const std::string& name, MonsterNumbers numbers = {}) {
    engine::GameObject* monster = world.CreateTemplateObject(name);
    monster->SetTag("Enemy");
    monster->SetLayer(world.layers().NameToLayer("Monster"));
    monster->AddComponent<Player::Health>()->SetMaxHP(numbers.maxHP);
    monster->AddComponent<MoveComponent2D>();
    auto* ai = monster->AddComponent<AIComponent>();
    ai->baseMaxMoveSpeed = numbers.speed;
    ai->baseAcceleration = numbers.acceleration;
    ai->specialCooldown = numbers.specialCooldown;
    return monster;
  }
  void Pool(engine::GameObject* original) {
    pooler->AddObject(original->name(), original, -1, 99999, 0);
  }

  // A component on a new object, configured before its hooks run.
  template <class T, class Setup>
  T* Make(const char* name, Setup setup) {
    engine::GameObject* go = world.CreateObject(name);
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    setup(*component);
    go->SetActive(true);
    return component;
  }
  HordeSpawner* Horde(float spawnRadius = 10) {
    return Make<HordeSpawner>("HordeSpawner", [&](HordeSpawner& h) {
      h.playerTransform = hero;
      h.spawnRadius = spawnRadius;
    });
  }

  int Active(std::string_view tag) const { return pooler->GetPoolActiveCount(tag); }
  // The taken objects of a pool.
  std::vector<engine::GameObject*> Taken(std::string_view tag) const {
    std::vector<engine::GameObject*> out;
    if (const ObjectPooler::Pool* pool = pooler->PoolMap().Find(tag)) {
      for (const ObjectPooler::Pool::Element& e : pool->ActiveList()) {
        if (engine::GameObject* go = e.object.Get()) out.push_back(go);
      }
    }
    return out;
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Before the world, so the world lets go of its assets first.
  test::ContentScope content;
  engine::World world;
  ObjectPooler* pooler = nullptr;
  engine::GameObject* hero = nullptr;
  double now = 0;
};

// One schedule entry with the numbers the tests vary.
inline SpawnSession Session(std::string tag, int numPerSpawn, float spawnCooldown, float startTime,
                            float duration, int maximum = 1000, int HP = 1, bool isElite = false) {
  SpawnSession s;
  s.objectPoolTag = std::move(tag);
  s.numPerSpawn = numPerSpawn;
  s.spawnCooldown = spawnCooldown;
  s.startTime = startTime;
  s.duration = duration;
  s.maximum = maximum;
  s.HP = HP;
  s.isElite = isElite;
  return s;
}

}  // namespace corvel::test
