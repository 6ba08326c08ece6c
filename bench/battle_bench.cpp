// Whole frames of the real "Battle" scene with the real content, held at 1,000 to 10,000
// monsters (Husks, Shades and Wraiths from the game's pools) and half as many bullets (the
// hero's gun recipe through the ProjectileFactory). Each frame tops the counts up the way the
// game spawns (the horde spawner's placement, the factory's shot) and then runs the world's frame
// headless: physics steps, steering, contacts, damage, pickups, effects, pools. The map's own
// spawning is off, so the counts are the benchmark's. The monsters get the hit points of the
// map's last entries of their kind, as in the late fight where hordes are this large (with the
// templates' first-minute hit points the bullets killed over a hundred monsters a frame, tens of
// times what the spawner can place, and the refills piled up on its circle). The hero holds an
// invincibility flip and level-ups do not open the powerup menu, so the fight never pauses. The
// hero stands still, so the gems of kills beyond its reach are swept back to their pools above a
// cap.
//
// The spawner's circle is widened to the horde's rim where the horde reaches past it. The game's
// maps allow some 600 monsters at once, a horde that lies inside the authored circle (radius 15),
// so its refills always walk in from outside; so do the benchmark's at 1,000 (rim 12). At 10,000
// the horde reaches out to about 36 units; on the authored circle the refills would land inside
// it and keep a ring there about three and a half times as dense as packed monsters, a fight the
// game never has (the solver took four times the pushing pairs per monster of the 1,000 fight).
// On the rim every count measures the game's kind of fight.
//
// Reports per count the median frame, the cost per monster, the allocations per frame after
// warm-up (which lasts until the pools have grown to what the fight needs), the peak resident
// memory so far, and what the fight asks of the crowd: the pushing pairs the solver took per
// monster, the monsters refilled per frame (as many as died) and the bullets shot per frame (as
// many as hit or ran out their lifetime). Two more runs hold 1,000 and 10,000 monsters without
// bullets: the crowd alone, whose growth tells what scales with the monsters from what the
// fight's hits, kills and refills bring. All of it runs in rounds (three, or --rounds=N), each
// measuring every count once; the summary takes each count's median frame over the rounds and the
// growth as the median of the rounds' growths, and lists those. The program ends with the
// steady-play summary.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/runtime/engine_setup.h"
#include "game/battle/combat_state.h"
#include "game/battle/game_controller.h"
#include "game/combat/projectiles/projectile_factory.h"
#include "game/combat/projectiles/projectile_recipe.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/core/object_pooler.h"
#include "game/player/gun.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_xp.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Warm-up lasts until the pools have grown to what the fight needs: kQuietFrames frames in a row
// without an allocation, or kMaxWarmupFrames at most (then the figure shows what still grows).
constexpr int kMinWarmupFrames = 120;
constexpr int kQuietFrames = 30;
constexpr int kMaxWarmupFrames = 1200;
constexpr int kFrames = 200;
// Rounds of all the counts, unless --rounds says otherwise.
constexpr int kDefaultRounds = 3;
// Where the first monsters stand: over a ring around the hero, as a horde that has gathered. The
// ring grows with the count, at the density a pushing crowd settles to (world units squared per
// monster), so larger counts measure more monsters, not a tighter pack.
constexpr float kRingInner = 4;
constexpr float kAreaPerMonster = 0.4f;
constexpr int kCounts[] = {1000, 2000, 5000, 10000};
// The crowd alone, to tell what grows with the monsters from what the fight brings.
constexpr int kCrowdCounts[] = {1000, 10000};
constexpr std::string_view kGemTags[] = {"XPGemSmall", "XPGemMedium", "XPGemLarge"};
// Gems left lying per monster of the count, per kind: as many as a hero who walks over the field
// leaves behind; more would only measure an ever-growing carpet of gems.
constexpr float kGemsPerMonster = 0.1f;

// The monster mix, by share of the count.
struct MonsterKind {
  std::string_view tag;
  int share;
  int hp = 1;  // the map's, read at start (the template's when the map has none)
};

struct Result {
  double medianMs = 0;
  double allocationsPerFrame = 0;
  long peakKiB = 0;
  int monsters = 0;
  int bullets = 0;
  double pairsPerMonster = 0;
  double refillsPerFrame = 0;
  double shotsPerFrame = 0;
};

// By monster count, one per round: the fight, and the crowd alone (no bullets, so no hits, kills
// or refills).
using Rounds = std::map<int, std::vector<Result>>;
Rounds& Results(bool crowdAlone) {
  static Rounds fight, crowd;
  return crowdAlone ? crowd : fight;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

engine::GameObject* Root(const engine::World& world, std::string_view name) {
  for (engine::GameObject* root : world.roots()) {
    if (root->name() == name) return root;
  }
  return nullptr;
}

// Forgets the loaded content on both ends; a member before the world, so the world (whose objects
// hold on to assets) goes first.
struct ContentScope {
  ContentScope() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Content::Instance().Clear();
  }
  ~ContentScope() { engine::Content::Instance().Clear(); }
};

// The battle scene in combat, with the map's spawning off and the counts held by Fill().
class Battle {
 public:
  Battle(int monsters, int bullets)
      : monsterTarget_(monsters), bulletTarget_(bullets), rng_(20240611u) {
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    engine::EngineSetup setup = engine::InstallEngine(world_, options);
    for (const std::string& p : setup.problems) problems_.push_back(p);
    physics_ = world_.GetSystem<engine::PhysicsWorld2D>();
    world_.LoadScene("Battle");
    world_.FlushEndOfFrame();

    controller_ = world_.FindFirstOfType<corvel::Core::GameController>();
    for (int guard = 0;
         guard < 600 && controller_ && controller_->CurrentStateName() != "CombatState"; ++guard) {
      Frame();
    }
    if (!controller_ || controller_->CurrentStateName() != "CombatState") {
      problems_.push_back("the battle did not reach combat");
      return;
    }
    // The map's schedule and its bosses stop with their object; Spawn stays callable.
    engine::GameObject* spawning = Root(world_, "Spawning");
    spawner_ = spawning ? spawning->GetComponent<corvel::HordeSpawner>() : nullptr;
    engine::GameObject* hero = Root(world_, "PlayerController");
    auto* player = hero ? hero->GetComponent<corvel::Player::PlayerController>() : nullptr;
    gun_ = player ? player->gun.Get() : nullptr;
    pooler_ = corvel::ObjectPooler::SharedInstance;
    factory_ = corvel::ProjectileFactory::SharedInstance;
    if (!spawner_ || !hero || !gun_ || !pooler_ || !factory_) {
      problems_.push_back("the battle scene lacks its spawner, hero, gun, pooler or factory");
      return;
    }
    spawning->SetActive(false);
    hero_ = &hero->transform();
    // Held for the whole run: the other sources flip and unflip on top of it.
    if (auto* health = hero->GetComponent<corvel::Player::Health>()) health->isInvincible.Flip();
    // Level-ups still happen; only the menu they would open is not asked for.
    auto* combat = controller_->GetState<corvel::Core::CombatState>();
    if (auto* xp = hero->GetComponent<corvel::Player::PlayerXP>()) {
      xp->OnLevelChanged.RemoveListener(
          corvel::Delegate<void(int)>::Of<&corvel::Core::CombatState::OnLevelUP>(combat));
    }
    for (MonsterKind& kind : kinds_) {
      const auto* tmpl = engine::Assets().Find<engine::GameObject>(kind.tag);
      const auto* health = tmpl ? tmpl->GetComponent<corvel::Player::Health>() : nullptr;
      if (!health) {
        problems_.push_back(fmt::format("no monster template {}", kind.tag));
        return;
      }
      kind.hp = health->maxHP();
      // A horde this large is the map's late fight: its last entry of the kind gives the hit
      // points (later entries come later in the map's list).
      for (const corvel::SpawnSession& session : spawner_->spawnSessions()) {
        if (session.objectPoolTag == kind.tag && !session.isElite) kind.hp = session.HP;
      }
      shareTotal_ += kind.share;
    }
    recipe_ = gun_->GetProjectileRecipe();
    if (recipe_.objectPoolTag.empty()) {
      problems_.push_back("the hero's gun has no bullet");
      return;
    }
    spawner_->spawnRadius = std::max(spawner_->spawnRadius, HordeRim());
    Fill(true);
  }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  const std::vector<std::string>& problems() const { return problems_; }

  // Brings the monsters and bullets back to their counts and sweeps the gems, then runs one frame.
  void Step() {
    Fill(false);
    SweepGems();
    Frame();
  }

  int Monsters() const {
    int n = 0;
    for (const MonsterKind& kind : kinds_) n += pooler_->GetPoolActiveCount(kind.tag);
    return n;
  }
  int Bullets() const { return pooler_->GetPoolActiveCount(recipe_.objectPoolTag); }
  int PushingPairs() const { return physics_ ? physics_->pushingPairCount() : 0; }
  // Monsters placed since the last call, bar the first fill: as many as died.
  int TakeRefills() { return std::exchange(refills_, 0); }
  // Bullets shot since the last call, bar the first fill: as many as were spent.
  int TakeShots() { return std::exchange(shots_, 0); }
  // Returns waiting on the pooler's clock (the sound voices); it should stay near the voices
  // playing at once.
  int TimedReturns() const { return static_cast<int>(pooler_->pendingTimedReleases()); }
  bool InCombat() const { return controller_->CurrentStateName() == "CombatState"; }

 private:
  void Frame() {
    now_ += kFrame;
    world_.RunFrame(kFrame, now_);
  }

  float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

  // Monsters through the horde spawner's own placement (its circle around the hero, here at least
  // the horde's rim, and the map's multipliers); on the first fill they are moved over the disc so
  // the horde starts gathered. Bullets are shot with the gun's recipe in random directions from
  // points spread over the same disc, so they meet the horde at one density whatever the count.
  void Fill(bool first) {
    const engine::Vec3 center = hero_->position();
    for (const MonsterKind& kind : kinds_) {
      const int want = monsterTarget_ * kind.share / shareTotal_;
      for (int n = pooler_->GetPoolActiveCount(kind.tag); n < want; ++n) {
        const int before = pooler_->GetPoolActiveCount(kind.tag);
        spawner_->Spawn(kind.tag, kind.hp, false);
        if (pooler_->GetPoolActiveCount(kind.tag) == before) break;
        if (first) {
          PlaceLatest(kind.tag, InHorde(center));
        } else {
          ++refills_;
        }
      }
    }
    for (int n = Bullets(); n < bulletTarget_; ++n) {
      const float angle = Unit() * 6.2831853f;
      const engine::Vec2 dir{std::cos(angle), std::sin(angle)};
      if (!factory_->SpawnProjectile(recipe_, dir, InHorde(center), 1, false)) break;
      if (!first) ++shots_;
    }
  }

  // The squared radius of the ring from kRingInner out that holds the monster count at
  // kAreaPerMonster.
  float HordeRimSquared() const {
    return kRingInner * kRingInner + monsterTarget_ * kAreaPerMonster / 3.1415927f;
  }
  float HordeRim() const { return std::sqrt(HordeRimSquared()); }

  // A point of the disc the horde fills: uniform over that ring.
  engine::Vec3 InHorde(engine::Vec3 center) {
    const float angle = Unit() * 6.2831853f;
    const float innerSq = kRingInner * kRingInner;
    const float outerSq = HordeRimSquared();
    const float r = std::sqrt(innerSq + Unit() * (outerSq - innerSq));
    return {center.x + r * std::cos(angle), center.y + r * std::sin(angle), center.z};
  }

  // The hero stands still, so the gems of kills beyond its reach would pile up for ever; the
  // oldest go back to their pools once a pool holds more than kGemsPerMonster of the count.
  void SweepGems() {
    const int cap = static_cast<int>(monsterTarget_ * kGemsPerMonster);
    for (std::string_view tag : kGemTags) {
      const auto* pool = pooler_->PoolMap().Find(tag);
      if (!pool) continue;
      for (int n = pool->countActive(); n > cap && !pool->ActiveList().empty(); --n) {
        pooler_->Release(pool->ActiveList().front().item);
      }
    }
  }

  // The monster the spawner placed last is at the back of its pool's taken list.
  void PlaceLatest(std::string_view tag, engine::Vec3 at) {
    const auto* pool = pooler_->PoolMap().Find(tag);
    if (!pool || pool->ActiveList().empty()) return;
    engine::Transform* t = pool->ActiveList().back().item;
    if (t) t->SetPosition(at);
  }

  ContentScope content_;
  engine::World world_{engine::WorldConfig{.headless = true}};
  std::vector<std::string> problems_;
  MonsterKind kinds_[3] = {{"Husk", 2}, {"Shade", 1}, {"Wraith", 1}};
  int shareTotal_ = 0;
  int monsterTarget_;
  int bulletTarget_;
  int refills_ = 0;
  int shots_ = 0;
  std::mt19937 rng_;
  double now_ = 0;
  corvel::Core::GameController* controller_ = nullptr;
  corvel::HordeSpawner* spawner_ = nullptr;
  corvel::Player::Gun* gun_ = nullptr;
  corvel::ObjectPooler* pooler_ = nullptr;
  corvel::ProjectileFactory* factory_ = nullptr;
  engine::Transform* hero_ = nullptr;
  engine::PhysicsWorld2D* physics_ = nullptr;
  corvel::ProjectileRecipe recipe_;
};

void BM_BattleFrame(benchmark::State& state) {
  const int monsters = static_cast<int>(state.range(0));
  const int bullets = static_cast<int>(state.range(1));
  Battle battle(monsters, bullets);
  if (!battle.problems().empty()) {
    for (const std::string& p : battle.problems()) engine::Log::Error(p);
    state.SkipWithError(battle.problems().front().c_str());
    return;
  }
  for (int frame = 0, quiet = 0;
       frame < kMaxWarmupFrames && (frame < kMinWarmupFrames || quiet < kQuietFrames); ++frame) {
    engine::AllocationScope scope;
    battle.Step();
    quiet = scope.Count() == 0 ? quiet + 1 : 0;
  }

  battle.TakeRefills();
  battle.TakeShots();
  std::vector<double> times;
  times.reserve(kFrames);
  uint64_t allocations = 0;
  double pairs = 0;
  // Under scripts/bench-cache the cache simulator sees the measured frames only.
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    engine::AllocationScope scope;
    const auto t0 = std::chrono::steady_clock::now();
    battle.Step();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += scope.Count();
    pairs += battle.PushingPairs();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  if (!battle.InCombat()) {
    state.SkipWithError("the fight left combat");
    return;
  }
  Result r;
  r.medianMs = Median(times);
  r.allocationsPerFrame = times.empty() ? 0 : static_cast<double>(allocations) / times.size();
  r.peakKiB = PeakResidentKiB();
  r.monsters = battle.Monsters();
  r.bullets = battle.Bullets();
  const double frames = std::max<size_t>(times.size(), 1);
  r.pairsPerMonster = pairs / frames / std::max(r.monsters, 1);
  r.refillsPerFrame = battle.TakeRefills() / frames;
  r.shotsPerFrame = battle.TakeShots() / frames;
  state.counters["median_ms"] = r.medianMs;
  state.counters["us_per_monster"] = r.medianMs * 1000 / monsters;
  state.counters["allocs_per_frame"] = r.allocationsPerFrame;
  state.counters["peak_MiB"] = static_cast<double>(r.peakKiB) / 1024;
  state.counters["monsters"] = r.monsters;
  state.counters["bullets"] = r.bullets;
  state.counters["timed_returns"] = battle.TimedReturns();
  state.counters["pairs_per_monster"] = r.pairsPerMonster;
  state.counters["refills_per_frame"] = r.refillsPerFrame;
  state.counters["shots_per_frame"] = r.shotsPerFrame;
  Results(bullets == 0)[monsters].push_back(r);
}

// Each round measures every count once, in turn. On a shared machine the frame cost drifts by a
// third within minutes, so the growth of one round depends on when its two fights ran; the
// median over rounds measured side by side does not.
void Register(int rounds) {
  for (int round = 0; round < rounds; ++round) {
    auto* b = benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame);
    for (int count : kCounts) b->Args({count, count / 2});
    for (int count : kCrowdCounts) b->Args({count, 0});
    b->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
}

// The rounds' median frames of a count, in the order they ran.
std::vector<double> Frames(const std::vector<Result>& rounds) {
  std::vector<double> frames;
  for (const Result& r : rounds) frames.push_back(r.medianMs);
  return frames;
}

// How the 10,000 frame compares with the 1,000 frame, round by round, when both were measured.
std::vector<double> Growths(const Rounds& results) {
  const auto small = results.find(1000);
  const auto large = results.find(10000);
  std::vector<double> growths;
  if (small == results.end() || large == results.end()) return growths;
  const size_t rounds = std::min(small->second.size(), large->second.size());
  for (size_t i = 0; i < rounds; ++i) {
    if (small->second[i].medianMs > 0) {
      growths.push_back(large->second[i].medianMs / small->second[i].medianMs);
    }
  }
  return growths;
}

std::string Listed(const std::vector<double>& growths) {
  std::string text;
  for (double g : growths) text += fmt::format("{}{:.1f}x", text.empty() ? "" : " ", g);
  return text;
}

void PrintSummary() {
  const auto& results = Results(false);
  const auto& crowd = Results(true);
  if (results.empty() && crowd.empty()) return;
  fmt::print("\n{:>9} {:>8} {:>10} {:>15} {:>17} {:>14} {:>18} {:>18} {:>16}\n", "monsters",
             "bullets", "median ms", "us per monster", "allocs per frame", "peak RSS MiB",
             "pairs per monster", "refills per frame", "shots per frame");
  double worstAllocations = 0;
  // The median frame over the rounds; the rest from the first round, whose peak memory is that
  // of the counts measured so far (later rounds come after the largest).
  for (const auto* table : {&results, &crowd}) {
    for (const auto& [count, rounds] : *table) {
      const Result& r = rounds.front();
      const double ms = Median(Frames(rounds));
      fmt::print(
          "{:>9} {:>8} {:>10.2f} {:>15.3f} {:>17.2f} {:>14.1f} {:>18.2f} {:>18.1f} {:>16.1f}\n",
          r.monsters, r.bullets, ms, ms * 1000 / count, r.allocationsPerFrame,
          static_cast<double>(r.peakKiB) / 1024, r.pairsPerMonster, r.refillsPerFrame,
          r.shotsPerFrame);
      for (const Result& round : rounds) {
        worstAllocations = std::max(worstAllocations, round.allocationsPerFrame);
      }
    }
  }
  if (const auto growths = Growths(crowd); !growths.empty()) {
    fmt::print("\ncrowd alone (no bullets), 10000/1000 monsters: {:.1f}x\n", Median(growths));
  }
  const auto growths = Growths(results);
  if (growths.size() > 1) fmt::print("\nframe cost growth by round: {}\n", Listed(growths));
  fmt::print("\nallocations per frame in steady play: {:g}\n", worstAllocations);
  if (!growths.empty()) {
    fmt::print("frame cost growth 10000/1000 monsters: {:.1f}x\n", Median(growths));
  }
  const auto large = results.find(10000);
  if (large != results.end()) {
    fmt::print("frame at 10000 monsters: {:.1f} ms\n", Median(Frames(large->second)));
  }
}

// Takes --rounds=N (default kDefaultRounds) out of the arguments.
std::optional<int> TakeRounds(int& argc, char** argv) {
  int rounds = kDefaultRounds;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--rounds=")) {
      argv[kept++] = argv[i];
      continue;
    }
    const std::string_view value = arg.substr(9);
    int n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < 1 || n > 100) {
      fmt::print(stderr, "battle_bench: --rounds needs a whole number from 1 to 100, not '{}'\n",
                 value);
      return {};
    }
    rounds = n;
  }
  argc = kept;
  return rounds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> rounds = TakeRounds(argc, argv);
  if (!rounds) return 2;
  Register(*rounds);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
