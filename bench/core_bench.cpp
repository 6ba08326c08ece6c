// Posting notifications and taking and returning pooled objects, with the heap allocations they
// make in steady play (the "allocs_per_iter" counter; it should read 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/data/content.h"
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

}  // namespace

BENCHMARK_MAIN();
