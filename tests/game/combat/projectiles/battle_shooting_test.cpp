#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/scripted_input.h"
#include "engine/object/game_object.h"
#include "game/core/object_pooler.h"
#include "game/player/ammo.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::Core::test {
namespace {

// In the real battle, a finger held on the right half aims the revolver at the nearest monster:
// its rounds hurt it, the magazine runs down and fills again.
TEST(BattleShooting, TheHeroShootsTheNearestMonsterAndReloads) {
  ContentScope content;
  BattleWorld battle;
  battle.StartCombat();
  Player::PlayerController* hero = Player::PlayerController::Instance;
  ASSERT_NE(hero, nullptr);
  Player::Ammo* ammo = hero->ammo.Get();
  ASSERT_NE(ammo, nullptr);
  // Straight above, so the rounds fly up the line of its feet and its body alike.
  const engine::Vec3 at = hero->transform().position();
  engine::Transform* husk =
      ObjectPooler::SharedInstance->GetPooledObject("Husk", at + engine::Vec3{0, 3, 0});
  ASSERT_NE(husk, nullptr);
  auto* health = husk->gameObject()->GetComponent<Player::Health>();
  health->SetMaxHP(1000);

  battle.script().TouchDown(1, {1000, 300});
  battle.Play();
  int lowest = ammo->amount;
  bool reloaded = false;
  for (int frame = 0; frame < 60 * 6 && !reloaded; ++frame) {
    battle.Frames();
    lowest = std::min(lowest, ammo->amount);
    reloaded = lowest == 0 && ammo->amount > 0;
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_TRUE(reloaded);
  // Six rounds of 4 damage; the monster walks into the line of fire, so all of them land.
  EXPECT_LE(health->HP, 1000 - 6 * 4);
}

}  // namespace
}  // namespace corvel::Core::test
