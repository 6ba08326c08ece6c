#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/input/input_system.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/time.h"
#include "engine/ui/interaction.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/game_controller.h"
#include "game/battle/version_style.h"
#include "tests/support/content_scope.h"

namespace corvel::Core::test {

struct BattleOptions {
  int width = 1280;
  int height = 720;
  // Editor mode off, as on a phone.
  bool touchMode = false;
  // Draws into a window (SDL's dummy video driver unless one is set).
  bool window = false;
  // Changes the loaded build settings before the scene is built.
  std::function<void(VersionStyle&)> settings = {};
  // The scene loaded first.
  std::string scene = "Battle";
};

using corvel::test::ContentScope;

// The game's real content, installed as the game installs it, with the "Battle" scene (or the
// options' scene) loaded; stepped 60 frames a second.
struct BattleWorld {
  explicit BattleWorld(BattleOptions options = {}) : world(engine::WorldConfig{.headless = true}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (options.window) setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EngineOptions engine;
    engine.headless = !options.window;
    engine.touchMode = options.touchMode;
    engine.audio = false;
    engine.width = options.width;
    engine.height = options.height;
    engine::EngineSetup setup = engine::InstallEngine(world, engine);
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;
    render = setup.render;
    systems = setup.interaction;
    if (options.window) {
      render->SetTargetFrameRate(0);  // as fast as it goes
      render->SetReadBack(true);
    }
    if (options.settings) {
      auto* asset = engine::Assets().Find<engine::DataAsset>(VersionStyle::kAssetName);
      if (asset && asset->GetType().IsA(VersionStyle::StaticType())) {
        options.settings(*static_cast<VersionStyle*>(asset));
      }
    }
    world.LoadScene(options.scene);
    world.FlushEndOfFrame();
  }
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs frames until the scripted input has played everything, plus one.
  void Play() {
    for (int guard = 0; guard < 10000 && !script().idle(); ++guard) Frames();
    Frames();
  }
  engine::ScriptedInput& script() { return systems.input->scripted(); }

  GameController* controller() const { return world.FindFirstOfType<GameController>(); }
  std::string_view state() const {
    GameController* c = controller();
    return c ? c->CurrentStateName() : std::string_view();
  }
  // Runs the opening through to combat.
  void StartCombat() {
    for (int guard = 0; guard < 600 && state() != "CombatState"; ++guard) Frames();
    ASSERT_EQ(state(), "CombatState");
  }
  // The object at a path from a scene root ("Canvas/HUD/PauseButton").
  engine::GameObject* Find(std::string_view path) const {
    size_t slash = path.find('/');
    engine::GameObject* root = nullptr;
    for (engine::GameObject* r : world.roots()) {
      if (r->name() == path.substr(0, slash)) root = r;
    }
    if (!root || slash == std::string_view::npos) return root;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(std::string_view path) const {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Clicks the middle of a UI object.
  void Click(std::string_view path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    script().Click(go->GetComponent<engine::RectTransform>()->screenRect().center());
    Play();
  }

  ContentScope content;
  engine::World world;
  engine::RenderSystem* render = nullptr;
  engine::InteractionSystems systems;
  double now = 0;
};

}  // namespace corvel::Core::test
