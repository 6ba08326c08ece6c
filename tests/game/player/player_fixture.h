/*
 * Builds the world in which hero tests run and steps it at 60 frames a second. The constructor
 * resets global settings, installs the engine, fills the pool, lays out the joysticks and places
 * the hero last, because the hero's references must exist before it is switched on. Tests then
 * queue input through script(), call Play, Frames or Seconds to let it take effect, and read the
 * hero through the pointers kept here. Those pointers lead into the world, so they are good only
 * while the HeroWorld lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/input/input_system.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine_setup.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/pause_controller.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"
#include "tests/support/content_scope.h"

namespace corvel::Player::test {

struct HeroOptions {
  // Editor mode off, as on a phone.
  bool touchMode = false;
};

// The game's real content in a headless 1280 x 720 world with presentation, interaction and
// physics, a pooler, a screen-space canvas holding the two joysticks on the halves of the screen,
// and the hero template placed as "PlayerController" with both joysticks.
struct HeroWorld {
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr const char* kMonsterTag = "TestMonster";

  explicit HeroWorld(HeroOptions options = {}) : world(engine::WorldConfig{.headless = true}) {
    // The last argument 0 keeps a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Time scale and the pause flag are global and may be left changed by an earlier test; the
    // stored joystick preference is dropped for the same reason.
    engine::Time::SetTimeScale(1);
    Core::PauseController::isPaused = false;
    engine::Preferences::Shared().DeleteKey(Joystick::FixedJoystickKey);
    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.touchMode = options.touchMode;
    engineOptions.width = kWidth;
    engineOptions.height = kHeight;
    engineOptions.contentDir = CORVEL_CONTENT_DIR;
    engine::EngineSetup setup = engine::InstallEngine(world, engineOptions);
    systems = setup.interaction;
    physics = setup.physics;
    // A setup problem marks the test as failed but lets construction go on, as a constructor
    // cannot use ASSERT.
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;

    pooler = world.CreateObject("Pooler")->AddComponent<ObjectPooler>();
    if (engine::GameObject* sound = engine::Assets().Find<engine::GameObject>("Sound")) {
      pooler->AddObject("Sound", sound, -1, 99999, 0);
    }
    // A template, not a live object: monsters enter the world when SpawnMonster takes one from the
    // pool by this tag.
    engine::GameObject* monster = world.CreateTemplateObject(kMonsterTag);
    monster->SetTag("Enemy");
    monster->SetLayer(world.layers().NameToLayer("Monster"));
    monster->AddComponent<engine::Rigidbody2D>();
    monster->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    monster->AddComponent<Health>();
    pooler->AddObject(kMonsterTag, monster, -1, 99999, 0);

    engine::GameObject* canvasObject = world.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->scaleWithScreenSize = false;
    canvas->UpdateLayout(kWidth, kHeight);
    moveJoystick = MakeJoystick("MoveJoystick", JoystickType::left, canvasObject);
    shootJoystick = MakeJoystick("ShootJoystick", JoystickType::right, canvasObject);

    // The hero is copied under a switched-off holder, so its references are in place before its
    // hooks run.
    engine::GameObject* holder = world.CreateObject("Battle");
    holder->SetActive(false);
    engine::GameObject* original = engine::Assets().Find<engine::GameObject>("Hero");
    EXPECT_NE(original, nullptr);
    // hero and health stay null here, and the holder stays switched off.
    if (!original) return;
    engine::GameObject* go = engine::Instantiate(*original, &holder->transform());
    go->SetName("PlayerController");
    hero = go->GetComponent<PlayerController>();
    hero->MoveJoystick = moveJoystick;
    hero->ShootJoystick = shootJoystick;
    health = go->GetComponent<Health>();
    holder->SetActive(true);
  }
  // Runs before the members are destroyed and puts the global values back, so a test that paused
  // the game does not hold up the next one.
  ~HeroWorld() {
    engine::Time::SetTimeScale(1);
    Core::PauseController::isPaused = false;
  }
  HeroWorld(const HeroWorld&) = delete;
  HeroWorld& operator=(const HeroWorld&) = delete;

  Joystick* MakeJoystick(const char* name, JoystickType type, engine::GameObject* canvas) {
    engine::GameObject* area = world.CreateObject(name, &canvas->transform());
    auto* rect = area->AddComponent<engine::RectTransform>();
    // Left covers x 0 to 0.5 of the canvas, right 0.5 to 1: on 1280 pixels that is 0 to 640 and
    // 640 to 1280, so a touch at (200, 300) lands on the move joystick.
    const float left = type == JoystickType::left ? 0.0f : 0.5f;
    rect->Set({left, 0}, {left + 0.5f, 1}, {0, 0}, {0, 0});
    engine::GameObject* bg = world.CreateObject("Background", &area->transform());
    auto* bgRect = bg->AddComponent<engine::RectTransform>();
    bgRect->SetSizeDelta({200, 200});
    engine::GameObject* knob = world.CreateObject("Handle", &bg->transform());
    auto* knobRect = knob->AddComponent<engine::RectTransform>();
    knobRect->SetSizeDelta({80, 80});
    // Switched off while its references are set, so Awake sees them.
    area->SetActive(false);
    auto* joystick = area->AddComponent<Joystick>();
    joystick->joystickType = type;
    joystick->backGround = bgRect;
    joystick->handle = knobRect;
    area->SetActive(true);
    return joystick;
  }

  engine::Transform* SpawnMonster(engine::Vec2 at) {
    return pooler->GetPooledObject(kMonsterTag, {at.x, at.y, 0});
  }

  // The step is fixed and the clock is counted here, so game time does not depend on how fast the
  // machine runs.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30, and 1 s gives 60.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs frames until the scripted input has played everything.
  void Play() {
    // The guard gives up on a script that has not finished after 10000 frames, about 167 seconds
    // of game time.
    for (int guard = 0; guard < 10000 && !script().idle(); ++guard) Frames();
  }
  engine::ScriptedInput& script() { return systems.input->scripted(); }
  engine::Vec3 heroPosition() const { return hero->transform().position(); }

  // Before the world: the hero's components let go of their input actions and gun data as the
  // world tears them down.
  corvel::test::ContentScope content;
  engine::World world;
  engine::InteractionSystems systems;
  engine::PhysicsWorld2D* physics = nullptr;
  ObjectPooler* pooler = nullptr;
  Joystick* moveJoystick = nullptr;
  Joystick* shootJoystick = nullptr;
  PlayerController* hero = nullptr;
  Health* health = nullptr;
  double now = 0;
};

}  // namespace corvel::Player::test
