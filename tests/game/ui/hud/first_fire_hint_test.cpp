/*
 * Plays a touch battle through its first shot and follows the banner from hidden, through its fade
 * in and out, to hidden again. HintBattle sets up the combat and the touches, while the stored
 * preference links one battle to the next, so the test clears it before and after.
 */
#include "game/ui/hud/first_fire_hint.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/canvas_group.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::UI {
namespace {

using Core::test::BattleOptions;
using Core::test::BattleWorld;

constexpr engine::Vec2 kShootSide{1000, 400};

struct HintBattle {
  HintBattle() {
    battle.StartCombat();
    hint = battle.Find("Canvas/FireHint")->GetComponent<FirstFireHint>();
    banner = battle.Find("Canvas/FireHint/Banner");
  }
  // The finger stays down until Lift, so a second shot needs a Lift first.
  void Shoot() {
    battle.script().TouchDown(1, kShootSide);
    battle.Play();
    battle.Frames();
  }
  void Lift() {
    battle.script().TouchUp(1);
    battle.Play();
  }
  float alpha() const { return banner->GetComponent<engine::CanvasGroup>()->alpha; }

  // Built before the constructor body runs; the two pointers below point into its scene and are
  // good only while it lives.
  BattleWorld battle{BattleOptions{.touchMode = true}};
  FirstFireHint* hint = nullptr;
  engine::GameObject* banner = nullptr;
};

bool Remembered() { return engine::Preferences::Shared().GetInt(FirstFireHint::kShownKey) == 1; }

TEST(FirstFireHint, TheFirstShotShowsTheBannerOnceWhichFadesAndIsRemembered) {
  engine::Preferences::Shared().DeleteKey(FirstFireHint::kShownKey);
  {
    // The block destroys this battle before the later one is built, so only the preference carries
    // over.
    HintBattle b;
    ASSERT_NE(b.hint, nullptr);
    b.battle.Seconds(1);
    EXPECT_FALSE(b.banner->activeSelf()) << "nothing before the first shot";
    b.Shoot();
    EXPECT_TRUE(b.banner->activeSelf());
    EXPECT_TRUE(Remembered());
    EXPECT_LT(b.alpha(), 1) << "it fades in";
    b.battle.Seconds(1.5);
    EXPECT_FLOAT_EQ(b.alpha(), 1);
    b.battle.Seconds(3);
    EXPECT_LT(b.alpha(), 1) << "it fades out";
    b.battle.Seconds(0.5);
    EXPECT_FALSE(b.banner->activeSelf());
    EXPECT_FALSE(b.hint->showing());
    // Shooting again in the same run shows nothing.
    b.Lift();
    b.battle.Seconds(2);
    b.Shoot();
    b.battle.Seconds(0.5);
    EXPECT_FALSE(b.banner->activeSelf());
  }
  // Nor in a later run.
  HintBattle later;
  later.Shoot();
  later.battle.Seconds(0.5);
  EXPECT_FALSE(later.banner->activeSelf());
  EXPECT_TRUE(Remembered());
  engine::Preferences::Shared().DeleteKey(FirstFireHint::kShownKey);
}

}  // namespace
}  // namespace corvel::UI
