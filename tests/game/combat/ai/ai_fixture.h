#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/time.h"
#include "game/battle/game_controller.h"
#include "game/combat/ai/ai_component.h"
#include "game/combat/ai/ai_controller.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/ai/move_system_2d.h"
#include "tests/support/content_scope.h"

namespace corvel::test {

// The game's real content in a headless world stepped one physics step (1/50 s) per frame, with
// a hero object at the origin (no body, so it pushes nobody), the AIController following it and
// the MoveSystem2D. Monsters are copies of the real templates.
struct AIWorld {
  static constexpr float kStep = 0.02f;
  // Half the view in world units, as the battle's 800 x 450 camera at 16 pixels a unit gives.
  static constexpr int kHalfWidth = 25;
  static constexpr int kHalfHeight = 14;

  AIWorld() : world(engine::WorldConfig{.headless = true}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Time::SetTimeScale(1);
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    options.contentDir = CORVEL_CONTENT_DIR;
    engine::EngineSetup setup = engine::InstallEngine(world, options);
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;
    physics = setup.physics;
    Core::GameController::ScreenToWorldWidth = kHalfWidth;
    Core::GameController::ScreenToWorldHeight = kHalfHeight;

    hero = world.CreateObject("Hero");
    hero->SetTag("Player");
    hero->SetLayer(world.layers().NameToLayer("Player"));
    engine::GameObject* services = world.CreateObject("AIController");
    controller = services->AddComponent<AIController>();
    controller->followTransform = hero;
    controller->flockDistance = 0.55f;
    services->AddComponent<MoveSystem2D>();
  }
  ~AIWorld() {
    Core::GameController::ScreenToWorldWidth = 0;
    Core::GameController::ScreenToWorldHeight = 0;
  }
  AIWorld(const AIWorld&) = delete;
  AIWorld& operator=(const AIWorld&) = delete;

  // A copy of a monster template at `at`, active; it registers at the end of the next frame.
  AIComponent* Spawn(std::string_view templateName, engine::Vec2 at) {
    const engine::GameObject* original = engine::Assets().Find<engine::GameObject>(templateName);
    EXPECT_NE(original, nullptr) << templateName;
    if (!original) return nullptr;
    engine::GameObject* go = engine::Instantiate(*original, nullptr, {at.x, at.y, 0}, 0);
    return go->GetComponent<AIComponent>();
  }

  // Frames of exactly one physics step each.
  void Steps(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += kStep;
      world.RunFrame(kStep, now);
    }
  }
  // Steps until the controller's next steering step has just run.
  void ToNextSteering() {
    do {
      Steps();
    } while (controller->frame() % 2 != 0);
  }

  static MoveComponent2D& Mover(AIComponent* ai) { return *ai->moveComponent.Get(); }
  static engine::Vec2 Position(const engine::Component* c) {
    return c->transform().position().xy();
  }

  corvel::test::ContentScope content;
  engine::World world;
  engine::PhysicsWorld2D* physics = nullptr;
  engine::GameObject* hero = nullptr;
  AIController* controller = nullptr;
  double now = 0;
};

}  // namespace corvel::test
