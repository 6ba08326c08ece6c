/*
 * Carries a run from parsed options to exit code: it sets up the engine, settles scene, loadout
 * and language, steps the world frame by frame and reports at the end. Setup goes in stages
 * because names can only be checked once the content is loaded. Counters and watchers are locals
 * of RunApplication; the summary's lambdas capture them by reference, so a collection reads their
 * values of that moment. With autoplay, a snapshot taken as the last battle unloads can stand in
 * for the summary collected after the loop.
 */
#include "app/application.h"

#include <chrono>
#include <cstdio>

#include "app/autoplay/autoplay_player.h"
#include "app/memory_log.h"
#include "app/run_log.h"
#include "app/scene_watch.h"
#include "app/summary.h"
#include "engine/data/content.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/battle/battle_summary.h"
#include "game/battle/transition_states.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/progression/achieve/achieve_manager.h"
#include "game/progression/loadout/loadout.h"

namespace corvel::app {

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// A window frame longer than this missed its 60 Hz slot.
constexpr double kSlowFrameSeconds = 1.0 / 60.0 + 0.001;
// Allocations are counted in combat once the first minute has set everything up.
constexpr double kSteadyPlayAfterSeconds = 60;

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Tested before each frame, so --frames 3 passes at counts 0, 1 and 2 and stops at 3, and --frames
// 0 runs no frame. Seconds are game time; with both limits set, the first one reached ends the
// run.
bool LimitReached(const CommandLine& options, long long frames) {
  if (options.frames && frames >= *options.frames) return true;
  if (options.seconds && engine::Time::time() >= *options.seconds) return true;
  return false;
}

std::string KnownScenes() {
  std::string names;
  for (const std::string& name : engine::Content::Instance().SceneNames()) {
    names += names.empty() ? name : ", " + name;
  }
  return names;
}

}  // namespace

// Returns 2 when a chosen value cannot be used, including a start scene from the settings, 1 when
// the content has problems or the summary cannot be written, and 0 otherwise.
int RunApplication(const CommandLine& options) {
  if (!options.dataDir.empty()) engine::platform::SetDataFolder(options.dataDir);
  engine::platform::PathResult dataFolder = engine::platform::DataFolder();
  if (!dataFolder.ok()) engine::Log::Error(dataFolder.error);
  MemoryLog memoryLog;
  if (!options.memoryLogPath.empty()) {
    const std::string error = memoryLog.Open(options.memoryLogPath);
    if (!error.empty()) {
      std::fprintf(stderr, "corvel: %s\n", error.c_str());
      return 2;
    }
  }

  engine::WorldConfig config;
  config.headless = options.headless;
  engine::World world(config);
  uint64_t seed = options.seed ? *options.seed : ClockSeed();
  // Seeded before the engine and the scene are set up, so draws made while they load follow the
  // seed too.
  engine::Random::Seed(seed);

  engine::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.touchMode = options.touchMode;
  engineOptions.screenshotPath = options.screenshotPath;
  if (options.frames) engineOptions.screenshotFrame = *options.frames;
  engine::EngineSetup setup = engine::InstallEngine(world, engineOptions);
  if (!setup.problems.empty()) {
    for (const std::string& problem : setup.problems) {
      std::fprintf(stderr, "content: %s\n", problem.c_str());
    }
    std::fprintf(stderr, "corvel: the content in %s has %zu problem(s); the game does not start\n",
                 engine::platform::ContentFolder().string().c_str(), setup.problems.size());
    return 1;
  }

  // A loadout on the command line skips the menus that would choose it.
  std::string scene = !options.scene.empty()     ? options.scene
                      : options.choosesLoadout() ? std::string(Core::LeaveBattleState::kBattleScene)
                                                 : setup.settings.startScene;
  // --scene wins over a loadout, and a loadout over the settings' start scene. The check covers
  // all three sources.
  if (!engine::Content::Instance().HasScene(scene)) {
    std::fprintf(stderr, "corvel: there is no scene named '%s' (known: %s)\n", scene.c_str(),
                 KnownScenes().c_str());
    return 2;
  }
  // Names are checked against the loaded content, so this waits until it is in.
  std::string loadoutError = SelectByNames({options.map, options.gun, options.hero});
  if (!loadoutError.empty()) {
    std::fprintf(stderr, "corvel: %s\n", loadoutError.c_str());
    return 2;
  }
  if (options.difficulty) Loadout::difficultyLevel = *options.difficulty;

  // The table is read once, before the first text is drawn; the language's code is checked
  // against its columns.
  LocalizationSystem::Init();
  if (!options.language.empty()) {
    std::optional<Language> language = LocalizationSystem::LanguageOfCode(options.language);
    if (!language) {
      std::fprintf(stderr, "corvel: there is no language '%s' (known: %s)\n",
                   options.language.c_str(), LocalizationSystem::KnownCodes().c_str());
      return 2;
    }
    LanguageSetter::ChooseForRun(*language);
  }
  world.LoadScene(scene);
  world.FlushEndOfFrame();

  long long frames = 0;
  long long slowFrames = 0;
  // Empty until one steady frame has been counted, so the summary leaves the key out where nothing
  // was measured instead of showing 0.
  std::optional<uint64_t> steadyAllocations;
  RunLog runLog(world);
  SceneWatch watch(world);
  RunSummary::AddProvider(Core::BattleSummary);
  RunSummary::AddProvider([&](nlohmann::ordered_json& summary) {
    // Where the program stands, on the title too: the battle's summary leaves it empty there.
    const std::string_view state = watch.state();
    summary["state"] = state.empty() ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json(std::string(state));
    runLog.AddTo(summary);
  });
  RunSummary::AddProvider(AchieveSummary);
  RunSummary::AddProvider([&](nlohmann::ordered_json& summary) {
    if (!options.headless) summary["framesOver16ms"] = slowFrames;
    if (steadyAllocations) summary["allocationsInSteadyPlay"] = *steadyAllocations;
  });
  auto collect = [&] {
    return RunSummary::Collect(frames, engine::Time::time(), world.activeSceneName(), seed);
  };
  // With the autoplay player, the summary describes the last run, taken before the battle that
  // its retry starts replaces it.
  std::optional<nlohmann::ordered_json> lastRun;
  AutoplayPlayer* player = nullptr;
  if (options.autoplay) {
    auto* input = world.GetSystem<engine::InputSystem>();
    // The world owns the player; this pointer only borrows it and stays null without --autoplay.
    player = world.AddSystem(std::make_unique<AutoplayPlayer>(world, *input, options.runs));
    // Runs while the battle's scene still stands, so the scene name and state are the battle's. A
    // last run that is left for the title does not call this: lastRun stays empty and the summary
    // is collected after the loop.
    player->SetLastRunLeft([&] {
      if (!options.summaryPath.empty()) lastRun = collect();
    });
  }

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  double headlessNow = 0;
  double windowNow = 0;
  while (!world.quitRequested() && !LimitReached(options, frames)) {
    float delta;
    double now;
    if (options.headless) {
      delta = kHeadlessFrameSeconds;
      headlessNow += delta;
      now = headlessNow;
    } else {
      auto current = Clock::now();
      const double real = std::chrono::duration<double>(current - last).count();
      last = current;
      // The time spans the previous pass of the loop, so at frame 0 there is no frame to judge. It
      // is compared before the speed factor, which keeps the limit at about 17.7 ms for any
      // --speed.
      if (frames > 0 && real > kSlowFrameSeconds) ++slowFrames;
      delta = static_cast<float>(real * options.speed);
      // Summing the scaled delta keeps now in step with it: at --speed 2, a 16 ms frame moves both
      // by 32 ms.
      windowNow += delta;
      now = windowNow;
    }
    const bool steady = watch.inCombat() && engine::Time::time() >= kSteadyPlayAfterSeconds;
    const uint64_t allocationsBefore = engine::AllocationCount();
    world.RunFrame(delta, now);
    ++frames;
    // Combat must hold before and after the frame, so a frame that enters or leaves it is not
    // counted.
    if (steady && watch.inCombat()) {
      // Adds this frame's difference: 40 so far and a counter going from 1000 to 1003 give 43.
      steadyAllocations =
          steadyAllocations.value_or(0) + engine::AllocationCount() - allocationsBefore;
    }
    memoryLog.AfterFrame(engine::Time::time(), player ? player->runsFinished() : 0);
    // Nobody presses anything on the result screen of a headless run without the autoplay
    // player, and the paused game would wait there for ever.
    if (options.headless && !options.autoplay &&
        Core::RunRecord::result != Core::RunResult::Running) {
      break;
    }
  }
  world.NotifyApplicationQuit();
  memoryLog.Finish(engine::Time::time(), player ? player->runsFinished() : 0);
  // Comes after the quit notice, so preferences changed in answer to it are saved too.
  engine::Preferences::Shared().Save();

  int exitCode = 0;
  if (!options.summaryPath.empty()) {
    if (!RunSummary::Write(lastRun ? *lastRun : collect(), options.summaryPath)) exitCode = 1;
  }
  return exitCode;
}

}  // namespace corvel::app
