// Posting notifications and taking and returning pooled objects, with the heap allocations they
// make in steady play (the "allocs_per_iter" counter; it should read 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"

namespace {

using corvel::AnyRef;
using corvel::Handler;

constexpr std::string_view kDeath = "Health.DeathEvent";

struct Listener {
  int calls = 0;
  void OnDeath(const AnyRef& sender, const AnyRef&) { calls += sender ? 1 : 0; }
};

struct Poster {
  int id = 0;
};

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One post reaching state.range(0) any-sender observers and 2 observers of the poster.
void BM_PostNotification(benchmark::State& state) {
  corvel::NotificationCenter center;
  std::vector<Listener> any(static_cast<size_t>(state.range(0)));
  Listener own[2];
  Poster poster;
  for (Listener& l : any) center.AddObserver(Handler::Of<&Listener::OnDeath>(&l), kDeath);
  for (Listener& l : own) center.AddObserver(Handler::Of<&Listener::OnDeath>(&l), kDeath, &poster);
  int argument = 3;
  center.PostNotification(kDeath, &poster, &argument);
  uint64_t allocations = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    center.PostNotification(kDeath, &poster, &argument);
    allocations += scope.Count();
  }
  benchmark::DoNotOptimize(any.front().calls);
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_PostNotification)->Arg(1)->Arg(16)->Arg(256);

// A burst of state.range(0) takes from one pool, then all of them returned. With state.range(1)
// the bullet has a sprite and a trail, whose hooks run in different execution orders, so every
// activation sorts them.
void BM_PoolTakeAndReturn(benchmark::State& state) {
  engine::Content::Instance().Clear();
  engine::World world;
  engine::GameObject* bullet = world.CreateTemplateObject("Bullet");
  engine::GameObject* tip = world.CreateObject("Tip", &bullet->transform());
  if (state.range(1)) {
    bullet->AddComponent<engine::SpriteRenderer>();
    tip->AddComponent<engine::TrailRenderer>();
  }
  auto* pooler = world.CreateObject("Pooler")->AddComponent<corvel::ObjectPooler>();
  const int burst = static_cast<int>(state.range(0));
  pooler->AddObject("Bullet", bullet, -1, 99999, burst);
  std::vector<engine::Transform*> taken;
  taken.reserve(static_cast<size_t>(burst));
  auto round = [&] {
    for (int i = 0; i < burst; ++i) {
      taken.push_back(pooler->GetPooledObject("Bullet", engine::Vec3{float(i), 0, 0}));
    }
    for (engine::Transform* t : taken) pooler->Release(t);
    taken.clear();
  };
  round();  // first takes wake the prewarmed objects and size the lists
  uint64_t allocations = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    round();
    allocations += scope.Count();
  }
  ReportAllocations(state, allocations);
  state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_PoolTakeAndReturn)
    ->ArgsProduct({{64, 1024}, {0, 1}})
    ->ArgNames({"burst", "renderers"});

// Many components each keep a timed call pending (popups waiting to fade, say); per iteration
// state.range(1) of them are returned early (their call cancelled) and ask again, then the due
// calls run. Cancelling should cost the same however many calls are pending.
class Fader : public engine::Component {
  ENGINE_COMPONENT(Fader, engine::Component)
 public:
  int fades = 0;
};

void BM_DelayedCallsCancelAndAsk(benchmark::State& state) {
  engine::World world;
  std::vector<Fader*> faders;
  for (int i = 0; i < state.range(0); ++i) {
    faders.push_back(world.CreateObject("Fader")->AddComponent<Fader>());
  }
  double now = 0;
  auto ask = [&](Fader* f) {
    world.delayedCalls().Schedule(f, "Fade", now + 5, [f] { ++f->fades; });
  };
  for (Fader* f : faders) ask(f);
  const int churn = static_cast<int>(state.range(1));
  size_t next = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    now += 1.0 / 60;
    for (int i = 0; i < churn; ++i) {
      Fader* f = faders[next];
      next = (next + 1) % faders.size();
      world.delayedCalls().Cancel(f, "Fade");
      ask(f);
    }
    world.delayedCalls().RunDue(now);
    allocations += scope.Count();
  }
  ReportAllocations(state, allocations);
  state.SetItemsProcessed(state.iterations() * churn);
}
BENCHMARK(BM_DelayedCallsCancelAndAsk)
    ->ArgsProduct({{256, 8192}, {64}})
    ->ArgNames({"pending", "churn"});

// state.range(0) objects, each with components of three execution orders, made active in one
// frame: their starts are queued interleaved and sorted at the next start point.
class EarlyStarter : public engine::Component {
  ENGINE_COMPONENT(EarlyStarter, engine::Component)
 public:
  void Start() override { ++starts; }
  static inline int starts = 0;
};
class LateStarter : public EarlyStarter {
  ENGINE_COMPONENT(LateStarter, EarlyStarter)
};

void BM_StartBurst(benchmark::State& state) {
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < count; ++i) made.push_back(world.CreateObject("Starter"));
    state.ResumeTiming();
    for (engine::GameObject* go : made) {
      go->AddComponent<LateStarter>();
      go->AddComponent<EarlyStarter>();
      go->AddComponent<engine::SpriteRenderer>();
    }
    world.RunPendingStarts();
    state.PauseTiming();
    for (engine::GameObject* go : made) go->Destroy();
    world.FlushEndOfFrame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartBurst)->Arg(256)->Arg(4096);

}  // namespace

ENGINE_REGISTER_COMPONENT_ORDERED(EarlyStarter, -50)
ENGINE_REGISTER_COMPONENT_ORDERED(LateStarter, 50)

BENCHMARK_MAIN();
