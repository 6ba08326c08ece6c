#pragma once

#include <memory>

#include "engine/data/asset_database.h"
#include "engine/input/input_action.h"
#include "engine/input/input_content.h"
#include "engine/input/input_system.h"
#include "engine/object/world.h"

namespace engine::test {

// A headless world with an input system and the game's actions asset loaded from content/.
struct InputWorld {
  explicit InputWorld(InputOptions options = {}) : world(WorldConfig{.headless = true}) {
    auto problems = LoadInputContent(CORVEL_CONTENT_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p;
    input = world.AddSystem(std::make_unique<InputSystem>(options));
    actions = Assets().Find<InputActionAsset>("PlayerInputActions");
  }

  // Actions belong to assets that outlive the test; listeners connected with the fixture as
  // their owner go with it.
  ~InputWorld() {
    for (InputActionAsset* asset : InputActionAsset::All()) {
      for (const auto& map : asset->maps()) {
        for (const auto& action : map->actions()) {
          action->started().Disconnect(this);
          action->performed().Disconnect(this);
          action->canceled().Disconnect(this);
        }
      }
    }
  }

  // Runs whole frames at 60 per second.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  // Runs frames until the scripted input has played everything, plus one.
  void Play() {
    for (int guard = 0; guard < 10000 && !input->scripted().idle(); ++guard) Frames();
    Frames();
  }
  ScriptedInput& script() { return input->scripted(); }
  InputAction* Action(std::string_view map, std::string_view name) {
    return actions ? actions->FindAction(map, name) : nullptr;
  }

  World world;
  InputSystem* input = nullptr;
  InputActionAsset* actions = nullptr;
  double now = 0;
};

}  // namespace engine::test
