// One frame of 3,000 atlas sprites plus 200 text labels, drawn by SDL's software renderer on an
// window on SDL's dummy video driver, without and with the battle's kind of fog (the husks on a
// layer it hides, the gems on one that shows through it, one revealer). Counters: draw calls and
// texture switches per frame (target: at most 8 draw calls) and heap allocations per frame after
// warm-up (target: 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/diagnostics/allocation_counter.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/number_format.h"
#include "engine/render/render_content.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Queues 200 HUD labels every frame, as the UI does: a changing score and a fixed caption.
class LabelWall : public engine::Component {
  ENGINE_COMPONENT(LabelWall, engine::Component)
 public:
  void LateUpdate() override {
    auto& screen = gameObject()->world().GetSystem<engine::RenderSystem>()->screen();
    engine::TextStyle style;
    style.fontSize = 16;
    for (int i = 0; i < 200; ++i) {
      // Ten columns of 128 and twenty rows of 36 fill the 1280 x 720 window: label 199 starts at
      // (1152, 684).
      float x = (i % 10) * 128.0f, y = (i / 10) * 36.0f;
      if (i % 2) {
        // Odd labels change each frame because frame is added in; the value stays within 0 to 999.
        // The formatted temporary behind view() lives until the end of this statement, so the text
        // is valid only during the call.
        screen.DrawText(engine::FormatNumber((frame + i) % 1000, "000").view(), {x, y, 120, 30},
                        style);
      } else {
        screen.DrawText("Кристаллы 宝石", {x, y, 120, 30}, style);
      }
    }
    ++frame;
  }
  int frame = 0;
};

void BM_SpritesAndLabelsFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::vector<std::string> errors;
  if (!engine::Assets().Find<engine::Sprite>("Hero")) {
    engine::LoadRenderContent(CORVEL_CONTENT_DIR, errors);
  }
  engine::World world;
  engine::PresentationOptions options;
  options.headless = false;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  options.targetFrameRate = 0;
  options.renderDriver = "software";
  engine::RenderSystem* system = engine::InstallPresentation(world, options);
  if (!system->hasWindow()) {
    state.SkipWithError("no window (SDL could not open one on its video driver)");
    return;
  }
  engine::GameObject* cameraObject = world.CreateObject("Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->referenceWidth = 640;
  camera->referenceHeight = 360;

  const char* names[] = {"Hero", "Husk", "Gem", "Shade", "Spark"};
  uint32_t seed = 1;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0f;
  };
  const bool fog = state.range(0) != 0;
  constexpr int kFogLayer = 1, kMonsterLayer = 5, kShowsThroughLayer = 13;
  if (fog) {
    world.layers().SetName(kFogLayer, "FogOfWar");
    world.layers().SetName(kMonsterLayer, "Monster");
    world.layers().SetName(kShowsThroughLayer, "VisibleInFogPick");
    engine::GameObject* darkness = world.CreateObject("Fog");
    darkness->SetLayer(kFogLayer);
    darkness->AddComponent<engine::FogOfWar>()->SetHiddenLayers({"Monster"});
    world.CreateObject("Vision")->AddComponent<engine::FogRevealer>()->radius = 6.5f;
  }
  std::vector<engine::SpriteRenderer*> sprites;
  for (int i = 0; i < 3000; ++i) {
    engine::GameObject* go = world.CreateObject("Sprite");
    if (fog && i % 5 == 1) go->SetLayer(kMonsterLayer);
    if (fog && i % 5 == 2) go->SetLayer(kShowsThroughLayer);
    go->transform().SetPosition({next() * 38 - 19, next() * 21 - 10.5f, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Assets().Find<engine::Sprite>(names[i % 5]));
    r->frame = i % 2;
    r->flipX = i % 3 == 0;
    r->sortingOrder = i % 7;
    sprites.push_back(r);
  }
  world.CreateObject("HUD")->AddComponent<LabelWall>();
  double now = 0;
  auto frame = [&] {
    now += 1.0 / 60;
    world.RunFrame(1.0f / 60, now);
  };
  for (int i = 0; i < 30; ++i) frame();  // warm-up: atlas, glyphs, buffers

  int frames = 0;
  uint64_t allocations = 0;
  double drawCalls = 0, switches = 0;
  for (auto _ : state) {
    engine::AllocationScope scope;
    frame();
    allocations += scope.Count();
    drawCalls += system->stats().drawCalls;
    switches += system->stats().textureSwitches;
    ++frames;
  }
  state.counters["draw_calls_per_frame"] = drawCalls / frames;
  state.counters["texture_switches_per_frame"] = switches / frames;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["sprites"] = static_cast<double>(sprites.size());
  state.counters["renderers_drawn"] = system->stats().renderersDrawn;
}
BENCHMARK(BM_SpritesAndLabelsFrame)->ArgName("fog")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
