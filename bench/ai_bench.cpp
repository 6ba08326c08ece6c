// Monster steering and movement at battle scale: real Husks (content/templates/Husk.json) in a
// ring around a hero, bullets flying out through them, the AIController and MoveSystem2D of the
// battle. Reports the time of one steering pass, one integration of every mover and one whole
// frame of one physics step (steering, integration, physics, animation), with the heap
// allocations per iteration (the "allocs_per_iter" counter; it should read 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine_setup.h"
#include "game/battle/game_controller.h"
#include "game/combat/ai/ai_controller.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/ai/move_system_2d.h"

namespace {

// Simulated seconds per frame, also handed straight to the integration benchmark, so both move
// things by the same step.
constexpr float kStep = 0.02f;
constexpr float kRingInner = 9.5f;
constexpr float kRingOuter = 30;
constexpr float kBulletSpeed = 15;
constexpr int kWarmupFrames = 100;

// Sets up the whole fight in its constructor, warm-up included, so a benchmark only has to build
// one and time its loop. Each benchmark run builds its own.
struct Battle {
  Battle(int monsters, int bullets) : world(engine::WorldConfig{.headless = true}) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The content is a single instance for the process, so what an earlier Battle left there is
    // dropped before the engine is installed again.
    engine::Content::Instance().Clear();
    engine::EngineOptions options;
    options.audio = false;
    engine::EngineSetup setup = engine::InstallEngine(world, options);
    for (const std::string& p : setup.problems) engine::Log::Error(p);
    // These are static, shared by the whole process, and are set back to 0 in the destructor so
    // they do not outlast this battle.
    corvel::Core::GameController::ScreenToWorldWidth = 25;
    corvel::Core::GameController::ScreenToWorldHeight = 14;

    engine::GameObject* hero = world.CreateObject("Hero");
    hero->SetLayer(world.layers().NameToLayer("Player"));
    hero->AddComponent<engine::Rigidbody2D>()->SetBodyType(
        engine::Rigidbody2D::BodyType::Kinematic);
    hero->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    engine::GameObject* services = world.CreateObject("AIController");
    controller = services->AddComponent<corvel::AIController>();
    controller->followTransform = hero;
    controller->flockDistance = 0.55f;
    services->AddComponent<corvel::MoveSystem2D>();

    // The fixed seed gives each run with the same counts the same starting layout, which keeps
    // timings comparable.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // If the template is not found the pointer is null and the loop below places no monsters.
    const engine::GameObject* husk = engine::Assets().Find<engine::GameObject>("Husk");
    for (int i = 0; husk && i < monsters; ++i) {
      const float angle = unit(rng) * 6.2831853f;
      // Interpolating the squared radius spreads the monsters evenly by area. A draw of 0.5 gives
      // sqrt(90.25 + 0.5 * 809.75), about 22.25, and half the ring's area lies inside that;
      // interpolating the radius itself would give 19.75 and crowd the inner edge.
      const float r = std::sqrt(kRingInner * kRingInner +
                                unit(rng) * (kRingOuter * kRingOuter - kRingInner * kRingInner));
      engine::Instantiate(*husk, nullptr, {r * std::cos(angle), r * std::sin(angle), 0}, 0);
    }
    const int bulletLayer = world.layers().NameToLayer("Bullet");
    for (int i = 0; i < bullets; ++i) {
      const float angle = unit(rng) * 6.2831853f;
      const engine::Vec2 dir{std::cos(angle), std::sin(angle)};
      // The start lies along the flight direction, so each bullet is launched straight away from
      // the hero at the origin. The radius is drawn evenly from 0 to 30, which makes bullets
      // denser near the centre.
      const engine::Vec2 at = dir * (unit(rng) * kRingOuter);
      engine::GameObject* bullet = world.CreateObject("Bullet");
      bullet->SetLayer(bulletLayer);
      bullet->transform().SetPosition({at.x, at.y, 0});
      auto* body = bullet->AddComponent<engine::Rigidbody2D>();
      body->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
      auto* circle = bullet->AddComponent<engine::CircleCollider2D>();
      circle->SetRadius(0.1f);
      circle->SetIsTrigger(true);
      auto* mover = bullet->AddComponent<corvel::MoveComponent2D>();
      mover->Rb = body;
      mover->SetRotateTowardsMove(true);
      mover->SetVector(dir * kBulletSpeed);
    }
    // Runs 100 frames of 0.02, or 2 simulated seconds, before any scope counts, so the allocations
    // of the first frames stay out of the figures.
    for (int i = 0; i < kWarmupFrames; ++i) Frame();
  }
  // Runs before the members are destroyed, so the sizes are already 0 while the world is being
  // torn down.
  ~Battle() {
    corvel::Core::GameController::ScreenToWorldWidth = 0;
    corvel::Core::GameController::ScreenToWorldHeight = 0;
  }
  // The world takes both the step and the running total, so the two have to advance together.
  void Frame() {
    now += kStep;
    world.RunFrame(kStep, now);
  }

  engine::World world;
  corvel::AIController* controller = nullptr;
  double now = 0;
};

// kAvgIterations divides the total by the iteration count: 500 allocations over 1000 iterations
// read as 0.5.
void ReportAllocations(benchmark::State& state, uint64_t allocations) {
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One steering pass: two physics steps of the controller, the second of which steers.
void BM_Steering(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  uint64_t allocations = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    // Both calls belong to one iteration; with a single call, iterations would alternate between a
    // step that steers and one that does not. No world frame runs in between.
    battle.controller->FixedUpdate();
    battle.controller->FixedUpdate();
    allocations += scope.Count();
  }
  // Taken from the controller's own list, so it shows how many monsters really took part rather
  // than how many were asked for.
  state.counters["monsters"] = static_cast<double>(battle.controller->aiComponents.size());
  ReportAllocations(state, allocations);
}

// One integration of every mover (monsters and bullets).
void BM_Integration(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  uint64_t allocations = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    // Called directly, without a world frame, so physics and steering stay out of the time.
    corvel::MoveSystem2D::Step(kStep);
    allocations += scope.Count();
  }
  state.counters["movers"] = corvel::MoveSystem2D::Count();
  ReportAllocations(state, allocations);
}

// A whole frame holding one physics step.
void BM_Frame(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  uint64_t allocations = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    // Each iteration carries on from the state the last one left, so the fight moves on while it
    // is measured.
    battle.Frame();
    allocations += scope.Count();
  }
  ReportAllocations(state, allocations);
}

// The pairs are monsters and bullets, read back as range(0) and range(1). Both grow fivefold from
// the first pair to the second, so a cost in proportion to the counts would grow about fivefold
// too.
BENCHMARK(BM_Steering)->Args({2000, 1000})->Args({10000, 5000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Integration)->Args({2000, 1000})->Args({10000, 5000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Args({2000, 1000})->Args({10000, 5000})->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
