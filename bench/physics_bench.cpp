// Crowd physics against Box2D 2.4.1 on the same scene: monsters pushed toward a hero at the
// origin until they pack around it, bullets flying out through them. Reports the median step
// time, the crowd's overlaps at the end and the allocations per step after warm-up.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/data/project_settings.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"

namespace {

using engine::Vec2;

constexpr int kSteps = 500;
constexpr int kWarmupSteps = 100;
// Both engines advance by this same 0.02 s step, so their medians compare equal amounts of
// simulated time.
constexpr float kStep = 1.0f / 50;
constexpr float kMonsterRadius = 0.3f;
constexpr float kHeroRadius = 0.5f;
constexpr float kBulletRadius = 0.1f;
constexpr float kDamping = 2;
// The pushes below are scaled by kTerminalSpeed * kDamping = 6, the rate at which a damping of 2
// slows a body moving at 3, so an unobstructed monster levels off at that speed.
constexpr float kTerminalSpeed = 3;
constexpr float kBulletSpeed = 15;
constexpr float kRingInner = 9.5f;
constexpr float kRingOuter = 30;
constexpr float kOverlapLimit = 0.01f;

struct Scene {
  std::vector<Vec2> monsters;
  std::vector<Vec2> bullets;
  std::vector<Vec2> bulletVelocities;
};

// The same spawn for every engine: monsters uniform over the ring's area, bullets at random
// distances along random directions so that they are spread over their whole flight.
Scene MakeScene(int monsters, int bullets) {
  // A fixed seed and a fixed order of draws (angle, then radius; monsters, then bullets) give runs
  // of the same size the same scene. Adding or reordering draws changes the positions that follow.
  std::mt19937 rng(20240611u);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Scene s;
  for (int i = 0; i < monsters; ++i) {
    float angle = unit(rng) * 6.2831853f;
    // Drawing the squared radius keeps the density even over the ring's area; a uniform radius
    // would crowd the inner edge. A draw of 0.5 gives sqrt(90.25 + 0.5 * 809.75) = 22.25, not the
    // midpoint 19.75.
    float r = std::sqrt(kRingInner * kRingInner +
                        unit(rng) * (kRingOuter * kRingOuter - kRingInner * kRingInner));
    s.monsters.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  for (int i = 0; i < bullets; ++i) {
    float angle = unit(rng) * 6.2831853f;
    float r = unit(rng) * kRingOuter;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    s.bullets.push_back(dir * r);
    s.bulletVelocities.push_back(dir * kBulletSpeed);
  }
  return s;
}

struct Result {
  double medianMs = 0;
  int pairsOver = 0;
  float maxOverlap = 0;
  double allocationsPerStep = 0;
  long bulletContacts = 0;
};

// One map shared by Report, which fills it, and PrintSummary, which reads it after the runs. Keys
// join engine and monster count, such as "corvel/2000".
std::map<std::string, Result>& Results() {
  static std::map<std::string, Result> results;
  return results;
}

// Monster pairs overlapping by more than the limit, and the largest overlap, by brute force
// (sorted along x so that only pairs closer than a diameter in x are measured).
void MeasureCrowd(std::vector<Vec2> p, Result& r) {
  // Sorting works on the by-value copy, so the caller's order is untouched. With x ascending, the
  // inner loop can stop at the first neighbour 0.6 or more away, since later ones are no closer in
  // x.
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  const float diameter = 2 * kMonsterRadius;
  r.pairsOver = 0;
  r.maxOverlap = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    for (size_t j = i + 1; j < p.size() && p[j].x - p[i].x < diameter; ++j) {
      // Negative for circles that are apart, which leaves maxOverlap at its floor of 0. Centres
      // 0.55 apart give 0.05, over the 0.01 limit, so that pair is counted.
      float overlap = diameter - Vec2::Distance(p[i], p[j]);
      if (overlap > kOverlapLimit) ++r.pairsOver;
      r.maxOverlap = std::max(r.maxOverlap, overlap);
    }
  }
}

// For an even count this takes the upper of the two middle values: 500 times give index 250. An
// empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the scene's steps, timing each with `step`; records timing and the allocations made by
// the steps after warm-up (not those of the benchmark library around them).
template <class StepFn>
void TimeSteps(benchmark::State& state, Result& result, StepFn&& step) {
  std::vector<double> times;
  times.reserve(kSteps);
  uint64_t allocations = 0;
  int stepIndex = 0;
  for (auto _ : state) {
    // The scope opens right before the step and is read before SetIterationTime and push_back, so
    // their allocations stay out of the count.
    engine::AllocationScope scope;
    auto t0 = std::chrono::steady_clock::now();
    step();
    auto t1 = std::chrono::steady_clock::now();
    // Steps 0 to 99 are left out of the allocation count only; the median still includes their
    // times.
    if (stepIndex >= kWarmupSteps) allocations += scope.Count();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
    ++stepIndex;
  }
  result.medianMs = Median(times);
  // With 500 steps the divisor is 400; a run no longer than the warm-up reports 0 instead of
  // dividing by zero.
  result.allocationsPerStep =
      stepIndex > kWarmupSteps ? static_cast<double>(allocations) / (stepIndex - kWarmupSteps) : 0;
}

void Report(benchmark::State& state, const std::string& name, const Result& r) {
  state.counters["median_ms"] = r.medianMs;
  state.counters["pairs_over_1cm"] = r.pairsOver;
  state.counters["max_overlap"] = r.maxOverlap;
  state.counters["allocs_per_step"] = r.allocationsPerStep;
  Results()[name] = r;
}

// ---- Corvel: the real engine, objects and components ----

long corvelBulletContacts = 0;

// Steers the scene from the fixed update: pulls the monsters toward the origin and recycles
// bullets that leave the ring. It only borrows the bodies BM_Corvel spawns, so they must stay
// alive while it updates.
class CrowdDriver : public engine::Component {
  ENGINE_COMPONENT(CrowdDriver, engine::Component)
 public:
  std::vector<engine::Rigidbody2D*> monsters;
  std::vector<engine::Rigidbody2D*> bullets;

  void FixedUpdate() override {
    // Velocity gained per update: 3 * 2 * 0.02 = 0.12 when the delta is 0.02 s. The Box2D run
    // applies the same acceleration as a force.
    const float push = kTerminalSpeed * kDamping * engine::Time::deltaTime();
    for (engine::Rigidbody2D* rb : monsters) {
      Vec2 p = rb->position();
      float length = p.Magnitude();
      // push / length normalises p and scales it in one go. A monster within 0.0001 of the origin
      // has no usable direction and would divide by nearly zero, so it is left alone.
      if (length > 1e-4f) rb->SetVelocity(rb->velocity() - p * (push / length));
    }
    for (engine::Rigidbody2D* rb : bullets) {
      if (rb->position().SqrMagnitude() > kRingOuter * kRingOuter) {
        rb->transform().SetPosition({0, 0, 0});
      }
    }
  }
};

// Sits on each bullet and adds its enter events to the global counter, which BM_Corvel copies into
// its result.
class BulletHits : public engine::Component {
  ENGINE_COMPONENT(BulletHits, engine::Component)
 public:
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++corvelBulletContacts; }
};

void BM_Corvel(benchmark::State& state) {
  const int monsterCount = static_cast<int>(state.range(0));
  const int bulletCount = static_cast<int>(state.range(1));
  Scene scene = MakeScene(monsterCount, bulletCount);
  engine::World world{engine::WorldConfig{.headless = true}};
  std::vector<std::string> errors;
  // The game's layer names, which its matrix file uses, and its grid cell, which suits the crowd;
  // the other settings are the engine's defaults.
  const engine::ProjectSettings project =
      engine::LoadProjectSettings(world, CORVEL_CONTENT_DIR, errors);
  engine::PhysicsSettings2D settings;
  settings.cellSize = project.physics.cellSize.value_or(settings.cellSize);
  auto* physics = world.AddSystem(std::make_unique<engine::PhysicsWorld2D>(settings));
  engine::LayerMatrix matrix;
  if (!errors.empty()) {
    state.SkipWithError(errors.front().c_str());
    return;
  }
  // Layer names are resolved through world.layers(), so the project settings must be loaded first.
  // A failed load returns before Report, and the summary then has no row for this run.
  if (!engine::LayerMatrix::Load(CORVEL_CONTENT_DIR "/physics/layer_matrix.json", world.layers(),
                                 matrix, errors)) {
    state.SkipWithError("the layer matrix did not load");
    return;
  }
  physics->SetLayerMatrix(matrix);

  auto spawn = [&](const char* name, const char* layer, Vec2 at, float radius,
                   engine::Rigidbody2D::BodyType type) {
    engine::GameObject* go = world.CreateObject(name);
    go->SetLayer(world.layers().NameToLayer(layer));
    go->transform().SetPosition({at.x, at.y, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return rb;
  };
  spawn("Hero", "Player", {0, 0}, kHeroRadius, engine::Rigidbody2D::BodyType::Kinematic);
  auto* driver = world.CreateObject("Driver")->AddComponent<CrowdDriver>();
  for (Vec2 p : scene.monsters) {
    auto* rb =
        spawn("Monster", "Monster", p, kMonsterRadius, engine::Rigidbody2D::BodyType::Dynamic);
    rb->SetLinearDamping(kDamping);
    driver->monsters.push_back(rb);
  }
  for (size_t i = 0; i < scene.bullets.size(); ++i) {
    auto* rb = spawn("Bullet", "Bullet", scene.bullets[i], kBulletRadius,
                     engine::Rigidbody2D::BodyType::Kinematic);
    rb->SetVelocity(scene.bulletVelocities[i]);
    rb->gameObject()->AddComponent<BulletHits>();
    driver->bullets.push_back(rb);
  }

  // The counter is global, so without this reset the second crowd size would include the contacts
  // of the first.
  corvelBulletContacts = 0;
  Result result;
  double now = 0;
  TimeSteps(state, result, [&] {
    now += kStep;
    world.RunFrame(kStep, now);
  });
  std::vector<Vec2> positions;
  for (engine::Rigidbody2D* rb : driver->monsters) positions.push_back(rb->position());
  MeasureCrowd(positions, result);
  result.bulletContacts = corvelBulletContacts;
  state.counters["bullet_contacts"] = static_cast<double>(corvelBulletContacts);
  Report(state, fmt::format("corvel/{}", monsterCount), result);
}

// ---- Box2D ----

constexpr uint16 kHeroBit = 1, kMonsterBit = 2, kBulletBit = 4;

// Counts sensor pairs when they start to touch, once per begin and not per step. Contacts among
// monsters or with the hero involve no sensor fixture and are ignored.
class SensorCounter : public b2ContactListener {
 public:
  long begun = 0;
  void BeginContact(b2Contact* contact) override {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) ++begun;
  }
};

// Fixtures overlapping one bullet circle, through the broad phase's AABB query.
class BulletQuery : public b2QueryCallback {
 public:
  b2Vec2 center;
  // Summed over all bullets and steps without a reset, so an unbroken overlap of five steps counts
  // five times, where SensorCounter counts it once.
  long found = 0;
  bool ReportFixture(b2Fixture* fixture) override {
    float reach = kMonsterRadius + kBulletRadius;
    // The broad phase reports fixtures whose enlarged boxes meet the query box, so the circles
    // need an exact test: centres closer than 0.4, compared squared to avoid a root.
    if ((fixture->GetBody()->GetPosition() - center).LengthSquared() < reach * reach) ++found;
    return true;
  }
};

// Bullets either as kinematic bodies with sensor fixtures (form 0) or as AABB queries against
// the monsters after each step (form 1). Continuous collision is off: nothing in the scene moves
// fast enough to tunnel, and the time-of-impact pass only costs time here.
void BM_Box2D(benchmark::State& state, bool sensors) {
  const int monsterCount = static_cast<int>(state.range(0));
  const int bulletCount = static_cast<int>(state.range(1));
  Scene scene = MakeScene(monsterCount, bulletCount);
  b2World world(b2Vec2(0, 0));
  world.SetContinuousPhysics(false);
  SensorCounter counter;
  world.SetContactListener(&counter);

  // Two fixtures collide only when each one's mask contains the other's category. The hero's mask
  // 2 lacks the bullet's category 4, so that pair is filtered out. CreateFixture clones the shape,
  // so a local one is enough.
  auto circle = [](b2Body* body, float radius, uint16 category, uint16 mask, bool sensor) {
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.isSensor = sensor;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    body->CreateFixture(&fixture);
  };
  b2BodyDef heroDef;
  heroDef.type = b2_kinematicBody;
  circle(world.CreateBody(&heroDef), kHeroRadius, kHeroBit, kMonsterBit, false);
  std::vector<b2Body*> monsters;
  for (Vec2 p : scene.monsters) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.linearDamping = kDamping;
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    circle(body, kMonsterRadius, kMonsterBit, kHeroBit | kMonsterBit | kBulletBit, false);
    monsters.push_back(body);
  }
  std::vector<b2Body*> bulletBodies;
  std::vector<b2Vec2> bulletPositions, bulletVelocities;
  for (size_t i = 0; i < scene.bullets.size(); ++i) {
    b2Vec2 p(scene.bullets[i].x, scene.bullets[i].y);
    b2Vec2 v(scene.bulletVelocities[i].x, scene.bulletVelocities[i].y);
    // Only one form is filled: bodies for sensors, or plain positions and velocities for queries.
    // The step's loops over the other form's vectors then run zero times.
    if (sensors) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position = p;
      def.linearVelocity = v;
      b2Body* body = world.CreateBody(&def);
      circle(body, kBulletRadius, kBulletBit, kMonsterBit, true);
      bulletBodies.push_back(body);
    } else {
      bulletPositions.push_back(p);
      bulletVelocities.push_back(v);
    }
  }

  BulletQuery query;
  Result result;
  TimeSteps(state, result, [&] {
    for (b2Body* body : monsters) {
      b2Vec2 p = body->GetPosition();
      float length = p.Length();
      if (length > 1e-4f) {
        // Mass times 6 gives an acceleration of 6, or 0.12 per step. Box2D damps by 1 / (1 + 0.02
        // * 2), so (3 + 0.12) / 1.04 = 3 holds the speed steady. The force is applied anew each
        // time because Step clears forces when it ends.
        body->ApplyForceToCenter(-(body->GetMass() * kTerminalSpeed * kDamping / length) * p, true);
      }
    }
    for (b2Body* body : bulletBodies) {
      if (body->GetPosition().LengthSquared() > kRingOuter * kRingOuter) {
        body->SetTransform(b2Vec2(0, 0), 0);
      }
    }
    world.Step(kStep, 8, 3);
    for (size_t i = 0; i < bulletPositions.size(); ++i) {
      // Query bullets are moved by hand after Step, so they are tested against the monsters' new
      // positions.
      bulletPositions[i] += kStep * bulletVelocities[i];
      if (bulletPositions[i].LengthSquared() > kRingOuter * kRingOuter)
        bulletPositions[i].SetZero();
      query.center = bulletPositions[i];
      b2AABB box;
      box.lowerBound = bulletPositions[i] - b2Vec2(kBulletRadius, kBulletRadius);
      box.upperBound = bulletPositions[i] + b2Vec2(kBulletRadius, kBulletRadius);
      world.QueryAABB(&query, box);
    }
  });
  std::vector<Vec2> positions;
  for (b2Body* body : monsters) positions.push_back({body->GetPosition().x, body->GetPosition().y});
  MeasureCrowd(positions, result);
  result.bulletContacts = sensors ? counter.begun : query.found;
  state.counters["bullet_contacts"] = static_cast<double>(result.bulletContacts);
  Report(state, fmt::format("{}/{}", sensors ? "box2d-sensors" : "box2d-queries", monsterCount),
         result);
}

void BM_Box2DSensors(benchmark::State& state) { BM_Box2D(state, true); }
void BM_Box2DQueries(benchmark::State& state) { BM_Box2D(state, false); }

// One benchmark iteration is one physics step, so Iterations fixes a run at 500 steps, and the
// manual time is the one TimeSteps sets. PrintSummary repeats these sizes, with bullets as half
// the monsters, so change both together.
void Configure(benchmark::internal::Benchmark* b) {
  b->Args({2000, 1000})
      ->Args({10000, 5000})
      ->Iterations(kSteps)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Corvel)->Apply(Configure);
BENCHMARK(BM_Box2DSensors)->Apply(Configure);
BENCHMARK(BM_Box2DQueries)->Apply(Configure);

void PrintSummary() {
  auto& results = Results();
  for (int monsters : {2000, 10000}) {
    auto corvel = results.find(fmt::format("corvel/{}", monsters));
    // A filtered-out or skipped Corvel run leaves no baseline for the ratios, so that size gets no
    // table.
    if (corvel == results.end()) continue;
    fmt::print("\n{} monsters, {} bullets, {} steps of {} s:\n", monsters, monsters / 2, kSteps,
               kStep);
    fmt::print("  {:<15} {:>10} {:>14} {:>15} {:>12} {:>13}\n", "engine", "median ms",
               "corvel/box2d", "pairs over 1cm", "max overlap", "allocs/step");
    for (const char* name : {"corvel", "box2d-sensors", "box2d-queries"}) {
      auto it = results.find(fmt::format("{}/{}", name, monsters));
      if (it == results.end()) continue;
      const Result& r = it->second;
      // Corvel's time over the other engine's: 2 ms against 8 ms prints 0.250. Corvel's own row
      // stays blank.
      std::string ratio =
          it == corvel ? "" : fmt::format("{:.3f}", corvel->second.medianMs / r.medianMs);
      fmt::print("  {:<15} {:>10.3f} {:>14} {:>15} {:>12.4f} {:>13.1f}\n", name, r.medianMs, ratio,
                 r.pairsOver, r.maxOverlap, r.allocationsPerStep);
    }
  }
  auto corvel = results.find("corvel/2000");
  auto sensors = results.find("box2d-sensors/2000");
  auto queries = results.find("box2d-queries/2000");
  if (corvel == results.end() || sensors == results.end() || queries == results.end()) {
    fmt::print("\n(the 2,000-monster runs of all three are needed for the comparison lines)\n");
    return;
  }
  // The comparison takes the quicker Box2D form, which gives the smaller speedup of the two. The
  // ratio is the inverse of the table's: 8 ms against Corvel's 2 ms prints 4.0x.
  const Result& faster =
      sensors->second.medianMs <= queries->second.medianMs ? sensors->second : queries->second;
  fmt::print("\nphysics speedup over box2d: {:.1f}x\n", faster.medianMs / corvel->second.medianMs);
  fmt::print("overlapping pairs over 1 cm: corvel {}, box2d {}\n", corvel->second.pairsOver,
             faster.pairsOver);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Reads only the stored results, so it can run after Shutdown and follow the library's own
  // report.
  PrintSummary();
  return 0;
}
