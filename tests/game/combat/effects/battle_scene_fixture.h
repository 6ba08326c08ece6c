#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "game/battle/pause_controller.h"
#include "game/core/object_pooler.h"
#include "game/player/player_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::test {

// An authored reference to a loaded asset, as content would hold it.
template <class T>
engine::AssetRef<T> Asset(const char* name) {
  return engine::AssetRef<T>(engine::Assets().Find<T>(name), name);
}

// The real "Battle" scene with its controller and its monster spawning switched off before their
// first frame, so the opening never pauses the game, no battle menu takes over and no monster walks
// in: the world, its pools, the hero with its pickup radius and the ground run as in combat, and
// only the test decides what happens next.
struct BattleScene : Core::test::BattleWorld {
  BattleScene() {
    for (const char* root : {"GameController", "Spawning"}) {
      if (engine::GameObject* go = Find(root)) go->SetActive(false);
    }
    engine::Time::SetTimeScale(1);
    Core::PauseController::isPaused = false;
    pooler = ObjectPooler::SharedInstance;
    EXPECT_NE(pooler, nullptr);
    hero = Find("PlayerController");
    EXPECT_NE(hero, nullptr);
    Frames();
  }
  ~BattleScene() {
    engine::Time::SetTimeScale(1);
    Core::PauseController::isPaused = false;
  }

  engine::GameObject* Take(std::string_view tag, engine::Vec2 at) {
    engine::Transform* t = pooler->GetPooledObject(tag, {at.x, at.y, 0});
    return t ? t->gameObject() : nullptr;
  }
  void PlaceHero(engine::Vec2 at) { hero->transform().SetPosition({at.x, at.y, 0}); }
  engine::Vec3 heroPosition() const { return hero->transform().position(); }

  ObjectPooler* pooler = nullptr;
  engine::GameObject* hero = nullptr;
};

}  // namespace corvel::test
