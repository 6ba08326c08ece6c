#include "app/application.h"

#include <chrono>
#include <cstdio>

#include "app/summary.h"
#include "engine/data/content.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/battle/battle_summary.h"
#include "game/progression/loadout/loadout.h"

namespace corvel::app {

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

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

int RunApplication(const CommandLine& options) {
  if (!options.dataDir.empty()) engine::platform::SetDataFolder(options.dataDir);
  engine::platform::PathResult dataFolder = engine::platform::DataFolder();
  if (!dataFolder.ok()) engine::Log::Error(dataFolder.error);

  engine::WorldConfig config;
  config.headless = options.headless;
  engine::World world(config);
  uint64_t seed = options.seed ? *options.seed : ClockSeed();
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

  std::string scene = options.scene.empty() ? setup.settings.startScene : options.scene;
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

  world.LoadScene(scene);
  world.FlushEndOfFrame();

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  double headlessNow = 0;
  long long frames = 0;
  while (!world.quitRequested() && !LimitReached(options, frames)) {
    float delta;
    double now;
    if (options.headless) {
      delta = kHeadlessFrameSeconds;
      headlessNow += delta;
      now = headlessNow;
    } else {
      auto current = Clock::now();
      delta = std::chrono::duration<float>(current - last).count();
      last = current;
      now = std::chrono::duration<double>(current - started).count();
    }
    world.RunFrame(delta, now);
    ++frames;
  }
  world.NotifyApplicationQuit();
  engine::Preferences::Shared().Save();

  int exitCode = 0;
  if (!options.summaryPath.empty()) {
    RunSummary::AddProvider(corvel::Core::BattleSummary);
    auto summary = RunSummary::Collect(frames, engine::Time::time(), world.activeSceneName(), seed);
    if (!RunSummary::Write(summary, options.summaryPath)) exitCode = 1;
  }
  return exitCode;
}

}  // namespace corvel::app
