/*
 * Plays the hero in a headless world with scripted touches and keys, and checks its state,
 * movement, animation and facing. Each test builds its own HeroWorld, sends input or sets fields
 * on the hero, runs fixed frames and compares what it finds. PlayerController::Instance is static,
 * so the first two tests also pin down when it points at the hero. Movement tests let the input
 * settle before they take the start position, so one second covers the full distance.
 */
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/pause_controller.h"
#include "game/player/disabled_state.h"
#include "game/player/idle_state.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::Player::test {
namespace {

constexpr float kSpeed = 3;  // Mirel's MoveSpeed

// Holds the move joystick dragged from (200, 300) by `offset`.
void HoldMoveJoystick(HeroWorld& w, engine::Vec2 offset) {
  // The finger is not lifted here, so the drag lasts through later frames until a test sends
  // TouchUp(1). Play returns once the script is idle.
  w.script().TouchDown(1, {200, 300}).Wait(1).TouchMove(1, engine::Vec2{200, 300} + offset);
  w.Play();
  w.Frames();
}

TEST(PlayerController, EntersRestWhenCreatedAndFollowsTheDisableActionSwitch) {
  HeroWorld w;
  ASSERT_NE(w.hero, nullptr);
  EXPECT_EQ(PlayerController::Instance, w.hero);
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &IdleState::StaticType());

  // Both fields are moved off their resting values first, so the checks below prove that entering
  // DisabledState resets them.
  w.hero->moveSpeedMultiplier = 0.5f;
  w.hero->faceMouse = true;
  w.hero->disableAction.Flip();
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &DisabledState::StaticType());
  EXPECT_EQ(w.hero->moveSpeedMultiplier, 1);
  EXPECT_FALSE(w.hero->faceMouse);
  // The switch counts: 1 + 1 - 1 leaves one flip, and the hero rests again when the count is back
  // at 0.
  w.hero->disableAction.Flip();
  w.hero->disableAction.UnFlip();  // still flipped once
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &DisabledState::StaticType());
  w.hero->disableAction.UnFlip();
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &IdleState::StaticType());
}

TEST(PlayerController, ASwitchedOffHeroLeavesItsStateAndTakesItUpAgainWhenSwitchedOn) {
  HeroWorld w;
  w.hero->gameObject()->SetActive(false);
  EXPECT_EQ(PlayerController::Instance, nullptr);
  w.hero->disableAction.Flip();  // the state listens no more
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &IdleState::StaticType());
  // Undone while the hero is off, so it comes back with no flip pending and the resumed state has
  // to notice the next one.
  w.hero->disableAction.UnFlip();
  w.hero->gameObject()->SetActive(true);
  EXPECT_EQ(PlayerController::Instance, w.hero);
  w.hero->disableAction.Flip();
  EXPECT_EQ(&w.hero->CurrentState()->GetType(), &DisabledState::StaticType());
}

// A drag of 5 and one of 300 must give the same 3 units a second: the drag sets the direction, not
// the speed.
TEST(PlayerController, AnyDeflectionOfTheMoveJoystickIsFullSpeed) {
  for (engine::Vec2 offset : {engine::Vec2{5, 0}, engine::Vec2{0, 90}, engine::Vec2{-300, 0}}) {
    HeroWorld w;
    HoldMoveJoystick(w, offset);
    const engine::Vec3 start = w.heroPosition();
    w.Seconds(1);
    const engine::Vec2 moved = (w.heroPosition() - start).xy();
    SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
    EXPECT_NEAR(moved.Magnitude(), kSpeed, 0.01f);
    EXPECT_NEAR(engine::Vec2::Dot(moved.Normalized(), offset.Normalized()), 1, 1e-4f);
  }
}

TEST(PlayerController, TheMoveSpeedStatAndTheStateMultiplierScaleTheSpeed) {
  HeroWorld w;
  w.hero->stats[StatType::MoveSpeed].AddMultiplierBonus(1);  // 6 units a second
  w.hero->moveSpeedMultiplier = 0.5f;
  HoldMoveJoystick(w, {50, 0});
  const float start = w.heroPosition().x;
  // 3 x (1 + 1) x 0.5 = 3 units in the second.
  w.Seconds(1);
  EXPECT_NEAR(w.heroPosition().x - start, 3, 0.01f);
}

TEST(PlayerController, ADisableMoveFlippedTwiceAndUndoneOnceStillHoldsTheHero) {
  HeroWorld w;
  HoldMoveJoystick(w, {50, 0});
  w.hero->disableMove.Flip();
  w.hero->disableMove.Flip();
  w.hero->disableMove.UnFlip();
  const engine::Vec3 held = w.heroPosition();
  w.Seconds(0.5);
  EXPECT_EQ(w.heroPosition(), held);
  // The touch is still held, so half a second at 3 units a second brings 1.5 units, past the 1
  // asked for.
  w.hero->disableMove.UnFlip();
  w.Seconds(0.5);
  EXPECT_GT(w.heroPosition().x, held.x + 1);
}

TEST(PlayerController, APausedGameDoesNotMoveTheHeroWhileTheJoystickIsHeld) {
  HeroWorld w;
  auto* pause = w.world.CreateObject("Pause")->AddComponent<Core::PauseController>();
  HoldMoveJoystick(w, {50, 0});
  pause->Pause();
  const engine::Vec3 held = w.heroPosition();
  w.Seconds(1);
  EXPECT_EQ(w.heroPosition(), held);
  // The joystick keeps its touch through the pause, so the hero moves on without a new press.
  EXPECT_TRUE(w.moveJoystick->OnTouch());
  pause->UnPause();
  w.Seconds(0.5);
  EXPECT_GT(w.heroPosition().x, held.x + 1);
}

TEST(PlayerController, InEditorModeTheKeyboardSteersAsTheJoystickDoes) {
  HeroWorld w;
  w.script().Press(engine::Key::A).Press(engine::Key::W);
  w.Frames();
  const engine::Vec3 start = w.heroPosition();
  w.Seconds(1);
  const engine::Vec2 moved = (w.heroPosition() - start).xy();
  // Two keys together are no faster than one: 3 units along the diagonal, about 2.12 left and 2.12
  // up.
  EXPECT_NEAR(moved.Magnitude(), kSpeed, 0.01f);
  EXPECT_NEAR(moved.x, -moved.y, 1e-4f);
  w.script().Release(engine::Key::A).Release(engine::Key::W);
  w.Frames();
  const engine::Vec3 stopped = w.heroPosition();
  w.Seconds(0.5);
  EXPECT_EQ(w.heroPosition(), stopped);
}

TEST(PlayerController, OnAPhoneTheKeyboardDoesNotSteer) {
  HeroWorld w(HeroOptions{.touchMode = true});
  w.script().Press(engine::Key::D);
  w.Frames();
  const engine::Vec3 start = w.heroPosition();
  w.Seconds(0.5);
  EXPECT_EQ(w.heroPosition(), start);
}

TEST(PlayerController, RunsWalksRestsAndFacesWhereItGoesOrAims) {
  HeroWorld w;
  engine::Animator* animator = w.hero->playerAnimator.Get();
  engine::SpriteRenderer* sprite = w.hero->playerSprite.Get();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(sprite, nullptr);

  HoldMoveJoystick(w, {-40, 10});
  w.Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_TRUE(sprite->flipX);

  w.hero->moveSpeedMultiplier = 0.35f;
  w.Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Walk");

  // While shooting the sprite faces the aim: a monster on the right.
  w.SpawnMonster({5, 0});
  // The hero still moves left, so an unflipped sprite can come from the aim alone.
  w.hero->faceMouse = true;
  w.Frames(2);
  EXPECT_FALSE(sprite->flipX);

  w.script().TouchUp(1);
  w.Frames(3);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  // A frozen animation choice keeps the last state.
  w.hero->disableAnimation.Flip();
  HoldMoveJoystick(w, {40, 0});
  w.Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
}  // namespace corvel::Player::test
