#pragma once

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/player/player_controller.h"
#include "tests/game/combat/effects/battle_scene_fixture.h"

namespace corvel::test {

// A rune of class T, set up by `configure`, attached to the hero of the quiet battle scene with
// `level`, as RuneData::Apply attaches a template's copy.
template <class T, class Configure>
T* AttachRune(BattleScene& scene, int level, Configure configure) {
  engine::GameObject* go = scene.world.CreateObject("TestRune");
  T* rune = go->AddComponent<T>();
  configure(*rune);
  Player::PlayerController* hero = Player::PlayerController::Instance;
  EXPECT_NE(hero, nullptr);
  if (hero) rune->Attach(*hero, level);
  return rune;
}

}  // namespace corvel::test
